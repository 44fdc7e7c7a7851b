#pragma once
// The bowling side of every delivery: the player's controls (over or round the wicket, the swing slider, the
// landing-spot joystick, the speed meter and Bowl, where a reading above 0.67 is a no-ball) or the computer's
// random choices in their place; the delivery-cycle events every other part of the match listens to; the
// bowler turned fielder once the ball is hit; and the time-out that removes a ball still in play 21 s after
// the Bowl action.
//
// The scene connects the controls: each side button calls ToggleSide(), the Bowl button BowlBtn(), and the
// swing slider (range 0 … 2) writes swingvalue when it changes.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "game/core/delivery_events.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Slider;
struct AnimationSet;
}  // namespace engine

class Bowler;
class SpeedMeterAnimation;

class BowlingUiManager : public engine::Component, public DeliveryEvents {
 public:
  enum bowlingSide : int { OTW = 0, RTW = 1 };

  // A meter reading above this is a no-ball.
  static constexpr float kNoBallReading = 0.67f;
  // Seconds from the Bowl action until a ball still in play is removed.
  static constexpr float kBallTimeOutSeconds = 21.0f;

  engine::SceneObject* _swingRef = nullptr;
  engine::SceneObject* _bowlingAim = nullptr;  // the landing-spot marker (carries Pointer)
  Bowler* _bowler = nullptr;
  engine::Image* _speedBar = nullptr;  // its SpeedMeterAnimation drives the fill while enabled
  engine::Button* _RTWtoggleBtn = nullptr;  // offers round the wicket: shown while the side is OTW
  engine::Button* _OTWtoggleBtn = nullptr;  // offers over the wicket: shown while the side is RTW
  engine::Button* _BowlBtn = nullptr;
  engine::SceneObject* _bowlJoystick = nullptr;
  engine::SceneObject* SwingBallBtn = nullptr;  // the swing slider and its decoration
  engine::SceneObject* _fieldingBtns = nullptr;  // may be absent
  engine::Slider* _swingSS = nullptr;
  float swingvalue = 1.0f;  // 0 full left swing, 1 none, 2 full right swing
  engine::SceneObject* _OTW = nullptr;  // the bowler's start marker over the wicket
  engine::SceneObject* _RTW = nullptr;  // and round the wicket
  bowlingSide _bowlingside = OTW;
  engine::SceneObject* bowlingArrow = nullptr;
  bool BowlingAi = false;  // the computer bowls: set per innings, true while the player's team bats
  std::shared_ptr<const engine::AnimationSet> _fielderAnim;
  static inline BowlingUiManager* _bowlingUiManager = nullptr;
  engine::SequenceHandle _c;  // the running ball time-out
  bool AiIsBusy = false;
  // The Fielder on the bowler's object, off while he bowls and on once the ball is hit. Held as a plain
  // component: only switched on and off and stopped here, its reach set through FielderRange.
  engine::Component* _bowlerFielder = nullptr;

  // The reach the bowler gets as a fielder.
  static constexpr float kBowlerFielderRange = 15.0f;

  void StartNewBall();
  void BowlBtn();
  void DoBall();
  void ToggleSide();
  engine::Sequence AiBall();
  engine::Sequence DisableBowlingControls();
  engine::Sequence ballTimeOut();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnActivate() override;
  void OnPhysicsStep() override;
  void OnDeactivate() override;
  void OnDestroy() override;

 private:
  engine::Sequence StartBall();
  // Only the button that offers the other side is shown.
  void ShowSideButtons() const;
  void PlaceBowler() const;
  SpeedMeterAnimation* SpeedMeter() const;
  void RunSpeedMeter(bool running) const;
  void UpdateSwing();

  engine::Subscription new_ball_;
  bool warned_no_bowler_ = false;
};
