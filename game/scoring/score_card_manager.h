#pragma once
// The scoring hub of the match scene. Each finished ball's record reaches every scorer through OnBallFinished;
// the raisers below turn the ball into the score events the umpire, keeper, bowler and effects answer. The
// manager keeps the current over's ball strip and speed readout, runs the after-ball sequence (celebrations,
// the innings-end check, the next delivery), mirrors the batting card into the score panel every physics
// step, changes ends at the end of an over, and puts on the boundary, milestone and team-score shows.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "game/core/batting_rates.h"
#include "game/core/score_events.h"
#include "game/scoring/innings_figures.h"
#include "game/core/team.h"

namespace engine {
class CameraBrain;
class Image;
class SceneObject;
class Text;
}  // namespace engine

class BattingScorecard;
class ShowPlayer;

class ScoreCardManager : public engine::Component,
                         public ScoreEvents,
                         public InningsFigures,
                         public BattingRates {
 public:

  // Score, Wickets, currentBalls, overs, _team, _battingScoreCard1, _battingScoreCard2: see InningsFigures.
  engine::Text* ScoreText = nullptr;
  engine::Text* WicketsText = nullptr;
  // OnHitEvent, OnBallFinished: see ScoreEvents.
  engine::Text* OversText = nullptr;
  engine::Text* ThisOverText = nullptr;
  engine::Text* _innings6Text = nullptr;
  engine::Text* _innings4Text = nullptr;
  engine::Text* BallSpeedText = nullptr;
  engine::Text* SixDistanceText = nullptr;
  engine::Text* TargetText = nullptr;
  engine::Text* TeamName = nullptr;
  engine::Text* _batsman1ScoreText = nullptr;
  engine::Text* _batsman2ScoreText = nullptr;
  engine::Image* Flag1 = nullptr;
  engine::Image* Flag2 = nullptr;
  engine::SceneObject* _BoundariesBox = nullptr;
  engine::SceneObject* _SpeedBox = nullptr;
  engine::SceneObject* _targetBox = nullptr;
  engine::SceneObject* _partnershipBox = nullptr;
  std::int32_t tOvers = 1;
  engine::SceneObject* _Screenfade = nullptr;
  bool chasing = false;
  std::int32_t _targetScore = 0;
  engine::SceneObject* ThisOverContainer = nullptr;
  engine::SceneObject* BallDataImg = nullptr;
  engine::Text* currentPoints = nullptr;
  std::int32_t inning = 0;
  engine::Text* currentballTxt = nullptr;
  std::vector<engine::SceneObject*> ScoreBoard;
  engine::CameraBrain* MainCamera = nullptr;
  engine::SceneObject* CelebTruck = nullptr;
  engine::Text* TruckScoreTxt = nullptr;
  std::int32_t TrucktxtScore = 0;
  engine::AudioClipPtr _CelebHorn;
  engine::AudioClipPtr _SimpleHorn;
  std::vector<bool> TruckCeleb = std::vector<bool>(10, false);
  ShowPlayer* CelebrateFakeBatsman = nullptr;
  bool Celebrating = false;
  bool dancing = false;
  std::int32_t count = 0;
  std::vector<engine::SceneObject*> _danceStage;
  engine::SceneObject* SixDistanceBox = nullptr;
  // AiRate, RequiredRate: see BattingRates (the computer batsman reads them).
  float _ThisOverballs = 0.0f;
  float _ThisOverRuns = 0.0f;

  // ---- score events: the ball's raisers are in ScoreEvents; the keeper's and the milestone shows' here ----
  // i = 1: Out; otherwise NotOut and the not-out commentary.
  static void RunOut(int i);
  void ShowFifity();
  void ShowCentury();
  void ShowOneFifty();
  void ShowDoubleCentury();

  // ---- the innings and the over ----
  void ResetInnings();
  void AddToThisOver(BallData& _balldata);
  void OnOverChanged();
  void UpdateCurrentPoints();
  // The score panel's copy of the batting card: run every physics step.
  void UpdateLiveDisplay();
  // Legal balls still to come in this innings.
  int BallsLeft() const;

  // ---- celebrations ----
  void OnBoundary(cricketeventType _ctype, float _sixdistance);
  void CheckPlayerScore();
  void CheckScoreToCleb();
  void BoolArrayFalse();

  static void ResetStatics() { BattingRates::ResetStatics(); }

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
  void OnPhysicsStep() override;

 private:
  engine::Sequence FinishBall();
  engine::Sequence showBoundaries();
  engine::Sequence DoCelebrate();
  engine::Sequence TruckCelebCo();
  void ShowBatsmanCharacters(bool shown);

  // What the live panel's texts were last made from: they are formatted again only when it changes, since
  // the panel is refreshed every physics step and changes a few times a ball.
  struct LiveFigures {
    const void* card = nullptr;
    int rows[2] = {-1, -1};
    int runs[2] = {0, 0};
    int balls[2] = {0, 0};
    bool listed[2] = {false, false};
    bool first_on_strike = false;
    int score = 0, wickets = 0, overs = 0, balls_this_over = 0, total_overs = 0;
    bool target_shown = false;
    int needed = 0, balls_left = 0;
    bool operator==(const LiveFigures&) const = default;
  };
  bool live_shown_ = false;
  LiveFigures live_figures_;
  std::string live_names_[2];

  bool chase_won_ = false;  // the target was reached: the requirement no longer changes
  engine::Subscription ball_finished_;
  engine::Subscription hit_event_;
  engine::Subscription new_over_;
};
