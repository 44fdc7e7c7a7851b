#pragma once
// The one controller of the match scene. It reads what the menus decided (AppController), prepares the
// screens for the mode, runs the toss or skips it, plays the intro, starts each innings with the player in
// control of team T1 whether batting or bowling, answers the end of an innings with the target and the
// second innings or with the end of the match, and pays and records the result.
//
// Every screen reference is set by the scene builder and may be missing: what is absent is skipped.
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "engine/ui/sprite.h"
#include "game/core/challenge_type.h"
#include "game/core/innings_state.h"
#include "game/core/team.h"
#include "game/economy/reward_ad_panels.h"
#include "game/presentation/load_intro_players.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class SceneObject;
class Text;
}  // namespace engine
class BattingScorecard;
class BowlingScoreCard;
class CharacterStats;
class Loading;
class ScoreCardManager;
class ShowPlayer;
class ShowSquad;
class ShowTeam;
struct Challenges;

class MatchManager : public engine::Component,
                     public InningsState,
                     public MatchPrizeRewards,
                     public TeamShowHost {
 public:

  // ---- state ----
  Team _team1;  // bats in the first innings
  Team _team2;  // bats in the second innings
  bool batFirst = false;
  // _inning, FirstOver, OnInningFinished, InningCompleted, _bMatchEnd, _1stTeamBat: see InningsState.
  int TotalOvers = 1;
  double MatchPrize = 0;
  Team _winTeam;
  bool skippedIntroBox = false;
  bool skippedTeamIntroShow = false;
  int _tossSide = 0;  // the player's call: 0 heads, 1 tails

  // ---- result panel ----
  engine::SceneObject* MatchEndBox = nullptr;
  engine::Text* _winScoreText = nullptr;
  engine::Text* _winTeamName = nullptr;
  engine::Image* _winTeamFlag = nullptr;
  ShowTeam* _WinTeamCeleberations = nullptr;
  ShowTeam* _BoundryStandCelebration = nullptr;
  ShowPlayer* EndCaptain = nullptr;
  engine::Text* _matchPrizeText = nullptr;
  ShowSquad* squad1 = nullptr;
  ShowSquad* squad2 = nullptr;
  engine::Button* _restartBtn = nullptr;
  engine::Button* _HomeBtn = nullptr;
  engine::Button* _ContinueBtn = nullptr;
  engine::Button* _NextBtn = nullptr;
  std::vector<engine::Button*> Reward2xBtns;

  // ---- start of match and team colours ----
  engine::SceneObject* _StartMatchSummaryBox = nullptr;
  engine::SceneObject* Ball3DImpact = nullptr;
  engine::SceneObject* _BackBlur = nullptr;
  engine::Image* _flag1 = nullptr;
  engine::Image* _flag2 = nullptr;
  engine::Image* _BowlingSideFlag = nullptr;
  // Slot 1 is always the player's team, whatever the batting order.
  engine::Color _teamColor1 = engine::Color::White();
  engine::Color _teamColor2 = engine::Color::White();
  engine::SpriteRef _team1CaptainImg;
  engine::SpriteRef _team2CaptainImg;
  std::vector<engine::Image*> BattingBottomImages;
  std::vector<engine::Image*> BowlingScoreBarColorImages;
  std::vector<engine::Image*> _team1GlowImg;
  std::vector<engine::Image*> _team2GlowImg;
  engine::Image* _batTeamCaptain = nullptr;
  engine::Image* _bowlTeamCaptain = nullptr;
  engine::Text* _teamName1Text = nullptr;
  engine::Text* _teamName2Text = nullptr;
  engine::Text* _totalOversText = nullptr;
  engine::Text* _VsteamName2 = nullptr;
  engine::Text* _modeNameText = nullptr;
  engine::Text* _modeNameText1 = nullptr;
  engine::Text* _modeNameText2 = nullptr;

  // ---- intro ----
  engine::SceneObject* _MatchIntroBox = nullptr;
  engine::Image* _MatchIntroflag1 = nullptr;
  engine::Image* _MatchIntroflag2 = nullptr;
  engine::Text* _MatchIntroteamName1Text = nullptr;
  engine::Text* _MatchIntroteamName2Text = nullptr;
  engine::Text* _MatchIntrototalOversText = nullptr;
  CharacterStats* _captain1 = nullptr;
  CharacterStats* _captain2 = nullptr;
  ShowTeam* _showteam1 = nullptr;
  ShowTeam* _showteam2 = nullptr;
  engine::SceneObject* Intros = nullptr;  // carries the team show (LoadIntroPlayers)
  engine::Button* _introSkipBtn = nullptr;
  engine::Button* TeamShowSkipBtn = nullptr;

  // ---- innings summary ----
  engine::SceneObject* InningSummaryBox = nullptr;
  ShowPlayer* _SummaryPlayer = nullptr;
  engine::Text* _summaryTargetText = nullptr;
  engine::Text* _summaryOversText = nullptr;

  // ---- toss ----
  engine::SceneObject* _TossBox = nullptr;   // the call panel
  engine::SceneObject* _tossbox2 = nullptr;  // the result panel
  engine::Button* _batBtn = nullptr;
  engine::Button* _bowlBtn = nullptr;
  engine::SceneObject* _tossINtro = nullptr;
  ShowPlayer* _TossCaptain1 = nullptr;
  ShowPlayer* _TossCaptain2 = nullptr;
  engine::Text* _tossWinText = nullptr;
  engine::Text* _tosschooseText = nullptr;
  engine::SpriteRef _headsSprite;  // authored, not driven by the code
  engine::SpriteRef _tailsSprite;
  engine::Image* _coinImage = nullptr;

  // ---- play ----
  engine::SceneObject* _battingUI = nullptr;  // carries a CanvasGroup and the BattingUiManager
  engine::SceneObject* _bowlingUI = nullptr;  // carries a CanvasGroup and the BowlingUiManager
  engine::SceneObject* _scoreUI = nullptr;    // carries a CanvasGroup
  std::vector<CharacterStats*> _BattingTeam;
  std::vector<CharacterStats*> _BowlingTeam;
  std::vector<engine::SceneObject*> _umpires;
  ScoreCardManager* _scManager = nullptr;
  BattingScorecard* _battingScoreCard1 = nullptr;
  BattingScorecard* _battingScoreCard2 = nullptr;
  BowlingScoreCard* _bowlingScoreCard1 = nullptr;
  BowlingScoreCard* _bowlingScoreCard2 = nullptr;
  std::vector<engine::SceneObject*> _stadium;
  // Pitch and ground materials by pitch type, by material name; the pitch renderer takes the pair chosen.
  std::vector<std::string> _pitchMat;
  std::vector<std::string> _groundMat;
  engine::SceneObject* _pitch = nullptr;
  std::vector<std::string> _pitchMaterials;  // what the pitch renderer shows: {pitch, ground}
  engine::SceneObject* _pauseBox = nullptr;

  // ---- modes ----
  engine::SceneObject* _BeatyourBestEndScreen = nullptr;
  engine::SceneObject* _beatYourBestGameScreen = nullptr;
  engine::Text* _BeatyourBestHighest = nullptr;
  engine::Text* _BeatyourBestScore = nullptr;
  engine::Text* ChallengeText = nullptr;
  engine::SceneObject* ChallengBox = nullptr;
  engine::SceneObject* challengeWinBox = nullptr;
  engine::SceneObject* challengeLoseBox = nullptr;
  const Challenges* _challenges = nullptr;
  Loading* _loading = nullptr;

  // ---- operations ----
  void StartMatch();
  void ChooseBatting();
  void ChooseBowling();
  void SkipIntro();
  void SkipBatsManShow();
  void StartInning(int i);
  void OnNewOver();
  void EndInning();
  void ShowSummary();
  void StartSecondInnings();
  void TurnOfUi();
  void TurnOnUiAlphaColor();
  void PauseGame();
  void Resume();
  void Restart();
  void Home();
  void NextChallange();
  void ContinueTournament();
  void UpdateCaptain();
  void SetStadiumAndPitchType();

  // The toss.
  void StartToss();
  void TurnOnTossUi();
  void ChoseSide(int _side);

  // The end of the match and the prize rewards.
  void EndMatch();
  void Reward2x() override;
  void Reward3x() override;

  // The team show's questions.
  bool PlayerBatsFirst() const override { return batFirst; }
  void TeamShowOver() override { skippedTeamIntroShow = true; }

  // The margin text of a two-innings match: "N Runs" when the chase fell short (0 Runs on equal totals: the
  // side that batted first wins a tie), else "N Wickets". first_batting_won tells which.
  static std::string MarginText(int chase_total, int target, int chase_wickets, bool& first_batting_won);
  // The challenge line, e.g. "Score 30 Runs in 3 overs"; empty for a goal outside the table.
  static std::string ChallengeLine(challengeType kind, int target, int overs);
  // The prize as shown: plain decimal (1000, 1500.5).
  static std::string PrizeText(double prize);

  // Process-wide values back to their start (tests share one process).
  static void ResetStatics();

  // The scene's set-up (also run at start); public so a test or the builder can run it on demand.
  void SetUp();

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
  void OnStart() override;

 private:
  engine::Sequence ShowIntro();
  engine::Sequence Tossing();
  engine::Sequence WaitForEndBox();

  // _team1 bats first: the player's team when he bats first. Then the intro.
  void ChooseInnings(bool player_bats_first);
  Team TeamOf(int team_id) const;
  bool IsPlayerTeam(const Team& team) const;
  engine::Color ColorOf(const Team& team) const;
  void LoadScene(int index);
  void MultiplyPrize(int k);
  void WriteTournamentResult(bool won);
  int InningsTotal(const BattingScorecard* card) const;
  int InningsWickets(const BattingScorecard* card) const;

  engine::Subscription inning_finished_;
  engine::Subscription new_over_;
  bool set_up_ = false;
  bool intro_started_ = false;
  bool toss_started_ = false;
  bool match_ended_ = false;
  bool prize_paid_ = false;
  bool prize_multiplied_ = false;
  int target_ = 0;  // the second innings' target, also when there is no scoring manager
};
