#pragma once
// Net practice: one batsman against one bowler, the player on one side and the computer on the other, with
// nothing scored and no overs. The tutorial is up with the game paused until the start control; from then on
// every finished ball starts the next delivery, until the home control takes the player back to the menu.
// Each released ball becomes what the nets give way to.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/ball_data.h"
#include "game/core/practice_events.h"

namespace engine {
class Cloth;
class SceneObject;
}  // namespace engine
class BattingUiManager;
class BowlingUiManager;
class CharacterStats;

class PracticeManager : public engine::Component {
 public:
  using BallFinished = PracticeEvents::BallFinished;
  // The ball raises it when it leaves the nets (the ball reports here instead of to the scorers in training).
  static inline BallFinished& OnBallFinished = PracticeEvents::OnPracticeBallFinished;
  // The live ball's name, which the home control looks for.
  static constexpr const char* kBallName = "TrainingBall(Clone)";

  CharacterStats* _batsman = nullptr;
  CharacterStats* _bowler = nullptr;
  BowlingUiManager* _bowingManager = nullptr;
  BattingUiManager* _battingManager = nullptr;
  std::vector<engine::Cloth*> _cloth;
  engine::SceneObject* bowlingTut = nullptr;
  engine::SceneObject* battingTut = nullptr;
  // The bowler and the batsman to bring on with the controls (the figures above are their looks).
  engine::SceneObject* _bowlerObject = nullptr;
  engine::SceneObject* _batsmanObject = nullptr;

  static void Onballfinished(BallData& _thisBall);
  void AddToThisOver(BallData& _balldata);
  void StartBtn();
  void Home();
  void AssignBall();

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  engine::Sequence assignBall();
  void NewBall();

  engine::Subscription finished_;
  engine::Subscription thrown_;
};
