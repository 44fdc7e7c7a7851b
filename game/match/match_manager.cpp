// Set-up, intro, innings and the controls of the match controller. The toss and the end of the match live in
// their own files (match_manager_toss.cpp, match_manager_end.cpp).
#include "game/match/match_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/batting/batting_ui_manager.h"
#include "game/core/app_controller.h"
#include "game/core/teams.h"
#include "game/delivery/bowling_ui_manager.h"
#include "game/economy/ads_manager.h"
#include "game/economy/match_stake.h"
#include "engine/ui/screen_refs.h"
#include "game/menus/challenge_table.h"
#include "game/menus/loading_screen.h"
#include "game/sound/commentator.h"
#include "game/presentation/load_intro_players.h"
#include "game/scoring/batting_scorecard.h"
#include "game/scoring/bowling_score_card.h"
#include "game/scoring/score_card_manager.h"
#include "game/squads/character_stats.h"
#include "game/squads/show_player.h"
#include "game/squads/show_squad.h"
#include "game/squads/show_team.h"

using engine::screen::SetGroup;
using engine::screen::SetSprite;
using engine::screen::SetText;
using engine::screen::Show;

namespace {
// Looked up at each use rather than kept, so callers test the result for null before speaking.
Commentator* Voice() { return Commentator::_instance; }

// A team row that is already on screen refills at once; one not shown yet fills when it is shown.
void PresentTeam(ShowTeam* row, const Team& team) {
  if (!row) return;
  row->_t = team;
  if (row->active()) row->Fill();
}

// The slot is used as an index as it comes, so the caller must pass one the team has:
// UpdateCaptain passes the captain's slot, StartInning passes 0. The stats go in before
// ApplyPhyisque runs on the character.
void Dress(CharacterStats* character, const Team& team, int slot) {
  if (!character) return;
  character->_playerStats = team._players[static_cast<std::size_t>(slot)];
  character->ApplyPhyisque();
}
}  // namespace

void MatchManager::ResetStatics() { InningsState::ResetStatics(); }

// ---- lifecycle ----

void MatchManager::OnActivate() {
  // Both callbacks capture this, so their handles are kept as members and let go in OnDeactivate;
  // the controller answers these events just while it is active.
  inning_finished_ = OnInningFinished.Subscribe([this] { EndInning(); });
  new_over_ = BowlingScoreCard::OnNewOverEvent.Subscribe([this] { OnNewOver(); });
}

void MatchManager::OnDeactivate() {
  inning_finished_.Reset();
  new_over_.Reset();
}

void MatchManager::OnStart() {
  // SetUp is public and may already have run by hand. The flag is tested here and not inside
  // SetUp, so a direct call runs the whole set-up again, innings values included.
  if (!set_up_) SetUp();
}

// ---- helpers ----

Team MatchManager::TeamOf(int team_id) const { return Teams::TeamOrStandIn(team_id); }

bool MatchManager::IsPlayerTeam(const Team& team) const { return team.TeamID == AppController::T1; }

// Goes by team id, not by batting order. When the player bowls first, _team1 is the computer's
// side, and ColorOf(_team1) still gives _teamColor2.
engine::Color MatchManager::ColorOf(const Team& team) const {
  return IsPlayerTeam(team) ? _teamColor1 : _teamColor2;
}

// Uses the loading screen when the scene has one, else loads through the world directly, so
// leaving the match works without it.
void MatchManager::LoadScene(int index) {
  if (_loading) {
    _loading->LoadNewScene(index);
  } else {
    world().LoadScene(index);
  }
}

// A missing card counts as 0 runs, so EndInning would then set a target of 1.
int MatchManager::InningsTotal(const BattingScorecard* card) const { return card ? card->_tscore : 0; }
int MatchManager::InningsWickets(const BattingScorecard* card) const { return card ? card->_wickets : 0; }

// The goal picks the words on both sides of the target: RestrictRuns with 20 and 2 gives "Restrict
// Opponents Within 20 Runs in 2 overs". A goal not listed leaves first null and yields an empty
// line, which SetUp takes as a sign to leave the text alone.
std::string MatchManager::ChallengeLine(challengeType kind, int target, int overs) {
  const char* first = nullptr;
  const char* second = nullptr;
  switch (kind) {
    case challengeType::ScoreRuns: first = "Score ", second = " Runs in "; break;
    case challengeType::HitBoundaries: first = "Hit ", second = " Boundaries in "; break;
    case challengeType::HitSixes: first = "Hit ", second = " Sixes in "; break;
    case challengeType::HitFours: first = "Hit ", second = " Fours in "; break;
    case challengeType::TakeWickets: first = "Take ", second = " Wickets in "; break;
    case challengeType::RestrictRuns: first = "Restrict Opponents Within ", second = " Runs in "; break;
  }
  if (!first) return {};
  return first + std::to_string(target) + second + std::to_string(overs) + " overs";
}

// ---- set-up ----

void MatchManager::SetUp() {
  set_up_ = true;
  if (AdsManager::instance) AdsManager::instance->CloseBannerAd();
  // A match starts from the innings values a fresh process holds: the same list the tests reset from.
  InningsState::ResetStatics();
  // PauseGame stops time by setting this scale to 0, so a match sets it back to running speed for
  // itself.
  world().set_time_scale(1.0f);

  std::string title;
  switch (AppController::mode) {
    case GameMode::QuickPlay: title = "QUICK PLAY"; break;
    case GameMode::Tournament:
      // Only ids 3 and 5 have titles of their own; any other id reads as the group stage.
      title = AppController::_tournamentmatchID == 3   ? "Semi Final"
              : AppController::_tournamentmatchID == 5 ? "GRAND FINAL"
                                                       : "GROUP STAGE";
      break;
    case GameMode::BeatYourBest:
      title = "BEAT YOUR BEST";
      Show(_beatYourBestGameScreen, true);
      break;
    case GameMode::Challenge: {
      // The challenge number counts from 0 but is shown from 1: index 0 reads "CHALLENGE 1".
      title = "CHALLENGE " + std::to_string(AppController::challenge + 1);
      Show(ChallengBox, true);
      const std::string line =
          ChallengeLine(AppController::_thisChallenge, AppController::challengeTarget, AppController::overs);
      if (!line.empty()) SetText(ChallengeText, line);
      break;
    }
    default: break;
  }
  if (!title.empty()) {
    SetText(_modeNameText, title);
    SetText(_modeNameText1, title);
    SetText(_modeNameText2, title);
  }

  SetStadiumAndPitchType();

  MatchPrize = AppController::matchPrize;
  // Runs before T1 and T2 are read below, so any change it makes to them reaches the teams built
  // here. Without a Teams instance the count passed is 0.
  AppController::SeparateTeams(Teams::instance ? static_cast<int>(Teams::instance->_teams.size()) : 0);
  _team1 = TeamOf(AppController::T1);
  _team2 = TeamOf(AppController::T2);
  TotalOvers = AppController::overs;
  // The length is settled before UpdateCaptain, which writes TotalOvers into the overs texts. A
  // request for 0 overs is logged and played as 1.
  if (TotalOvers < 1) {
    engine::Log::Error("a match of " + std::to_string(TotalOvers) + " overs was asked for; playing 1");
    TotalOvers = 1;
  }
  // Colours and captain pictures are taken while _team1 is still the player's team. ChooseInnings
  // may swap _team1 and _team2 later but leaves these alone, so slot 1 stays the player's.
  _teamColor1 = _team1._teamColor;
  _teamColor2 = _team2._teamColor;
  _team1CaptainImg = _team1.CaptainImg;
  _team2CaptainImg = _team2.CaptainImg;

  UpdateCaptain();
  if (squad1) squad1->ApplyTeam(AppController::T1);
  if (squad2) squad2->ApplyTeam(AppController::T2);
  Show(_StartMatchSummaryBox, true);
  SetSprite(_batTeamCaptain, _team1CaptainImg);
  SetSprite(_bowlTeamCaptain, _team2CaptainImg);
  for (engine::Image* image : _team1GlowImg) engine::screen::Tint(image, _teamColor1);
  for (engine::Image* image : _team2GlowImg) engine::screen::Tint(image, _teamColor2);
}

void MatchManager::SetStadiumAndPitchType() {
  int stadium = AppController::stadium;
  // An index outside the list falls back to stadium 0. An empty list is taken as a scene built
  // without stadiums: nothing is logged and nothing is shown.
  if (stadium < 0 || static_cast<std::size_t>(stadium) >= _stadium.size()) {
    if (!_stadium.empty()) engine::Log::Error("stadium " + std::to_string(stadium) + " does not exist; using 0");
    stadium = 0;
  }
  if (!_stadium.empty()) Show(_stadium[static_cast<std::size_t>(stadium)], true);

  int pitch = AppController::pitch;
  // The shorter list sets the limit, so one index is valid in both. With 4 pitch and 3 ground
  // materials there are 3 kinds, and pitch 3 falls back to 0.
  const std::size_t kinds = std::min(_pitchMat.size(), _groundMat.size());
  if (pitch < 0 || static_cast<std::size_t>(pitch) >= kinds) {
    if (kinds > 0) engine::Log::Error("pitch " + std::to_string(pitch) + " does not exist; using 0");
    pitch = 0;
  }
  if (kinds > 0) {
    const auto p = static_cast<std::size_t>(pitch);
    _pitchMaterials = {_pitchMat[p], _groundMat[p]};
  }
}

// Reads the teams afresh by T1 and T2 instead of using _team1 and _team2, which follow the batting
// order. The first slot therefore shows the player's team whoever bats first.
void MatchManager::UpdateCaptain() {
  const Team t1 = TeamOf(AppController::T1);
  const Team t2 = TeamOf(AppController::T2);
  Dress(_captain1, t1, t1.CaptainSlot());
  Dress(_captain2, t2, t2.CaptainSlot());
  SetSprite(_flag1, t1._flag);
  SetSprite(_MatchIntroflag1, t1._flag);
  SetSprite(_flag2, t2._flag);
  SetSprite(_MatchIntroflag2, t2._flag);
  SetText(_teamName1Text, t1._teamFullName);
  SetText(_MatchIntroteamName1Text, t1._teamFullName);
  SetText(_teamName2Text, t2._teamFullName);
  SetText(_MatchIntroteamName2Text, t2._teamFullName);
  const std::string overs = std::to_string(TotalOvers) + " OVERS";
  SetText(_totalOversText, overs);
  SetText(_MatchIntrototalOversText, overs);
}

// ---- start of the match ----

void MatchManager::StartMatch() {
  Show(_StartMatchSummaryBox, false);
  switch (AppController::mode) {
    case GameMode::QuickPlay:
    case GameMode::Tournament: StartToss(); break;
    case GameMode::BeatYourBest: ChooseBatting(); break;
    case GameMode::Challenge:
      // The two bowling goals put the player in the field; the other challenge goals have him bat.
      // Challenges and Beat Your Best go straight to the innings without a toss.
      if (AppController::_thisChallenge == challengeType::TakeWickets ||
          AppController::_thisChallenge == challengeType::RestrictRuns) {
        ChooseBowling();
      } else {
        ChooseBatting();
      }
      break;
    default:
      // No other mode plays in this scene; bat rather than leave the player at a dead end.
      engine::Log::Warning("mode " + std::to_string(AppController::mode) + " has no match start; batting first");
      ChooseBatting();
      break;
  }
}

void MatchManager::ChooseBatting() { ChooseInnings(true); }
void MatchManager::ChooseBowling() { ChooseInnings(false); }

void MatchManager::ChooseInnings(bool player_bats_first) {
  if (intro_started_) return;  // one intro per match, however often the control is pressed
  const bool one_innings = AppController::mode == GameMode::BeatYourBest || AppController::mode == GameMode::Challenge;
  // The one-innings modes fix the player's role in StartMatch, so the bat-or-bowl line is spoken
  // only where there was a choice.
  if (!one_innings && Voice()) player_bats_first ? Voice()->BatFirst() : Voice()->BallFirst();
  // From here _team1 means the side batting first. If the player chose to bowl, _team1 becomes
  // T2's team and _team2 becomes T1's.
  _team1 = TeamOf(player_bats_first ? AppController::T1 : AppController::T2);
  _team2 = TeamOf(player_bats_first ? AppController::T2 : AppController::T1);
  batFirst = player_bats_first;
  intro_started_ = true;
  StartSequence(ShowIntro());
}

// Only raises a flag; the waiting loop in ShowIntro sees it on a later frame and moves on. That
// loop shows the button again on each pass, so the flag is what keeps it hidden.
void MatchManager::SkipIntro() {
  skippedIntroBox = true;
  Show(_introSkipBtn, false);
}

void MatchManager::SkipBatsManShow() {
  skippedTeamIntroShow = true;
  Show(TeamShowSkipBtn, false);
}

// Runs as a sequence spread over many frames: 1 + 1 + 3.5 seconds of fixed waits, then up to about
// 9 seconds of match intro and 18 of team show, both of which can be cut short. It ends by
// starting the first innings.
engine::Sequence MatchManager::ShowIntro() {
  Show(_TossBox, false);
  Show(_tossbox2, false);
  Show(_tossINtro, false);
  PresentTeam(_showteam1, TeamOf(AppController::T1));
  PresentTeam(_showteam2, TeamOf(AppController::T2));
  world().set_time_scale(1.0f);
  Show(Intros, true);
  co_await engine::Wait(1.0f);

  Show(_MatchIntroBox, true);
  co_await engine::Wait(1.0f);
  co_await engine::Wait(3.5f);

  Show(_introSkipBtn, true);
  float t = 0.0f;
  while (!skippedIntroBox && t <= 9.0f) {
    Show(_MatchIntroBox, true);
    Show(_introSkipBtn, true);
    t += world().time().delta_time;
    co_await engine::NextFrame();
  }

  Show(_MatchIntroBox, false);
  Show(_introSkipBtn, false);
  t = 0.0f;
  if (Intros) {
    if (auto* show = Intros->GetComponentInChildren<LoadIntroPlayers>(true)) show->TeamIntroShow();
  }
  // Three things end this wait: the skip button, TeamShowOver setting the same flag, or the 18
  // second limit. The limit keeps the match from hanging if the show never reports its end.
  while (!skippedTeamIntroShow && t <= 18.0f) {
    Show(TeamShowSkipBtn, true);
    t += world().time().delta_time;
    co_await engine::NextFrame();
  }

  Show(TeamShowSkipBtn, false);
  Show(Intros, false);
  if (Voice()) Voice()->SayStartingLines();
  Show(_battingUI, true);
  Show(_bowlingUI, true);
  Show(_scoreUI, true);
  // The score panel is active from here but its group stays at 0 until TurnOnUiAlphaColor or
  // Resume raises it to 1.
  SetGroup(_scoreUI, 0.0f);
  for (CharacterStats* character : _BattingTeam) Show(character, true);
  for (CharacterStats* character : _BowlingTeam) Show(character, true);
  for (engine::SceneObject* umpire : _umpires) Show(umpire, true);

  // Cards are numbered by innings, so the bowling cards cross over: in innings 1 _team1 bats and
  // _team2 bowls. They get their teams before StartInning, which sends the openers and the first
  // bowler from them.
  if (_battingScoreCard1) _battingScoreCard1->ApplyTeam(_team1.TeamID);
  if (_battingScoreCard2) _battingScoreCard2->ApplyTeam(_team2.TeamID);
  if (_bowlingScoreCard1) _bowlingScoreCard1->ApplyTeam(_team2.TeamID);
  if (_bowlingScoreCard2) _bowlingScoreCard2->ApplyTeam(_team1.TeamID);

  Show(Ball3DImpact, true);
  StartInning(1);
}

// ---- innings ----

void MatchManager::StartInning(int i) {
  FirstOver = 0;
  const Team& batting = i == 1 ? _team1 : _team2;
  const Team& bowling = i == 1 ? _team2 : _team1;

  // The player always controls team T1: batting, or bowling to the computer.
  const bool player_bats = IsPlayerTeam(batting);
  auto* batting_controls = _battingUI ? _battingUI->GetComponentInChildren<BattingUiManager>(true) : nullptr;
  auto* bowling_controls = _bowlingUI ? _bowlingUI->GetComponentInChildren<BowlingUiManager>(true) : nullptr;
  if (!bowling_controls) bowling_controls = BowlingUiManager::_bowlingUiManager;
  // The two flags are opposites, so the computer runs exactly one side: when the player bats,
  // BattingAi is false and BowlingAi is true.
  if (batting_controls) batting_controls->BattingAi = !player_bats;
  if (bowling_controls) bowling_controls->BowlingAi = player_bats;
  // Set anew in each innings: it tells whether the player's team is batting now, not whether it
  // batted first.
  _1stTeamBat = player_bats;

  const engine::Color batting_color = ColorOf(batting);
  const engine::Color bowling_color = ColorOf(bowling);
  // The bars carry white names and figures: a light team colour is shaded until they read on it.
  constexpr float kReadable = 4.5f;
  const engine::Color batting_bar = engine::Color::DarkenedFor(batting_color, engine::Color::White(), kReadable);
  const engine::Color bowling_bar = engine::Color::DarkenedFor(bowling_color, engine::Color::White(), kReadable);
  for (engine::Image* image : BattingBottomImages) engine::screen::Tint(image, batting_bar);
  for (engine::Image* image : BowlingScoreBarColorImages) engine::screen::Tint(image, bowling_bar);
  SetSprite(_BowlingSideFlag, bowling._flag);
  SetText(_teamName2Text, bowling._teamFullName);
  SetText(_VsteamName2, bowling._teamFullName);

  PresentTeam(_BoundryStandCelebration, batting);
  // Everyone is dressed as player 0 before the cards send out the openers and the first bowler
  // below, so this cannot overwrite what those calls set.
  for (CharacterStats* character : _BattingTeam) Dress(character, batting, 0);
  for (CharacterStats* character : _BowlingTeam) Dress(character, bowling, 0);

  if (_scManager) _scManager->_team = batting;
  BattingScorecard* batting_card = i == 1 ? _battingScoreCard1 : _battingScoreCard2;
  BowlingScoreCard* bowling_card = i == 1 ? _bowlingScoreCard1 : _bowlingScoreCard2;
  if (batting_card) batting_card->SendOpeners();
  if (bowling_card) bowling_card->SendFirstBowler();
  if (_scManager) {
    // The batting side and the innings length are handed over before ResetInnings runs.
    _scManager->tOvers = TotalOvers;
    _scManager->ResetInnings();
  }
}

void MatchManager::OnNewOver() {
  BattingScorecard* card = OfCurrentInnings(_battingScoreCard1, _battingScoreCard2);
  if (card) card->ShowPanel();
}

void MatchManager::EndInning() {
  // StartSecondInnings requires this flag, so it has to be up before the summary can be answered.
  InningCompleted = true;
  // These modes have a single innings: the match ends here, without advancing _inning or setting a
  // target.
  if (AppController::mode == GameMode::BeatYourBest || AppController::mode == GameMode::Challenge) {
    EndMatch();
    return;
  }
  const int n = _inning;
  // The counter moves on before the summary shows, because StartSecondInnings checks for 2. The
  // old value in n decides what follows.
  _inning = n + 1;
  if (n == 1) {
    // The chasing side needs one run more than the first total: 45 runs set a target of 46. The
    // copy in target_ serves when there is no scoring manager.
    target_ = InningsTotal(_battingScoreCard1) + 1;
    if (_scManager) {
      _scManager->_targetScore = target_;
      _scManager->chasing = true;
    }
    ShowSummary();
    return;
  }
  if (n == 2) {
    _bMatchEnd = true;
    EndMatch();
  }
}

void MatchManager::ShowSummary() {
  if (_SummaryPlayer) {
    // _team2 bats next, so its player stands beside the target.
    _SummaryPlayer->_t1ID = _team2.TeamID;
    _SummaryPlayer->_type = ShowPlayer::playerType::batsman;
    _SummaryPlayer->_animationID = 1;
    _SummaryPlayer->UpdateCaptain();
  }
  const int target = _scManager ? _scManager->_targetScore : target_;
  SetText(_summaryTargetText, std::to_string(target));
  SetText(_summaryOversText, std::to_string(TotalOvers));
  Show(InningSummaryBox, true);
  TurnOfUi();
}

void MatchManager::StartSecondInnings() {
  // The summary's start control may be pressed more than once; the second innings starts once.
  if (_inning != 2 || !InningCompleted) return;
  Show(InningSummaryBox, false);
  InningCompleted = false;
  StartInning(2);
  if (Voice()) Voice()->Say2ndInnings();
}

// ---- panels and controls ----

void MatchManager::TurnOfUi() {
  SetGroup(_battingUI, 0.0f, false);
  SetGroup(_bowlingUI, 0.0f);
  SetGroup(_scoreUI, 0.0f);
}

void MatchManager::TurnOnUiAlphaColor() {
  SetGroup(_battingUI, 1.0f, true);
  SetGroup(_bowlingUI, 1.0f);
  SetGroup(_scoreUI, 1.0f);
}

// The scale of 0 holds until Resume, Restart or Home puts it back to 1, so any new way out of the
// pause box must do the same.
void MatchManager::PauseGame() {
  AdsManager::RequestInterstitial();
  Show(_pauseBox, true);
  SetGroup(_scoreUI, 0.0f);
  world().set_time_scale(0.0f);
}

void MatchManager::Resume() {
  Show(_pauseBox, false);
  SetGroup(_scoreUI, 1.0f);
  world().set_time_scale(1.0f);
}

void MatchManager::Restart() {
  world().set_time_scale(1.0f);
  AdsManager::RequestInterstitial();
  // A replay is a new match: it is staked again, or played for nothing when the balance no longer holds it.
  MatchStake::ChargeAtStart();
  LoadScene(SceneNumber::Match);
}

void MatchManager::Home() {
  AdsManager::RequestInterstitial();
  world().set_time_scale(1.0f);
  // Stops running sequences before leaving; otherwise a pending ShowIntro could still reach
  // StartInning while the menu is loading.
  StopAllSequences();
  LoadScene(SceneNumber::Menu);
}

void MatchManager::NextChallange() {
  // A reference, so the new number is written straight into AppController, where it outlasts this
  // scene.
  int& challenge = AppController::challenge;
  // Numbers up to 48 step on by one, so 48 leads to 49, shown as "CHALLENGE 50". From 49 on, a
  // random one from 20 to 39, both included, is played.
  challenge = challenge <= 48 ? challenge + 1 : engine::Random::Global().RangeInclusive(20, 39);
  // A failed lookup is logged and the match still loads; the challenge number keeps its new value.
  if (!_challenges || !_challenges->ApplyToAppState(challenge)) {
    engine::Log::Error("challenge " + std::to_string(challenge) +
                       " is not in the challenge list; the last challenge's goal is played again");
  }
  world().set_time_scale(1.0f);
  LoadScene(SceneNumber::Match);
}

void MatchManager::ContinueTournament() {
  // Set in AppController before the scene is left, since this controller belongs to the match
  // scene.
  AppController::OpenTournament = true;
  AdsManager::RequestInterstitial();
  LoadScene(SceneNumber::Menu);
}
