#pragma once
// The batting side of each delivery. Before the ball the player picks a shot type and may step across; while
// it is in the air he swipes: the swipe's direction picks one of eight field directions, and the time since
// the release, a pure clock, picks "EARLY", "PERFECT" or "LATE". When the computer bats, a delay from the
// delivery's speed, a shot type from the run rates and a direction from the landing spot drive the same path,
// always "PERFECT". This also shows the timing bar and word, switches on the wide volume of the striker's
// hand, shows the run view while the batsmen may run, and makes the computer's batsmen run.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"
#include "game/batting/bat_controller.h"

namespace engine {
class Image;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

class RunnerUIManager;

class BattingUiManager : public engine::Component {
 public:
  std::vector<engine::Image*> _shotSelect;  // selector highlights, by shot type
  static inline std::int32_t shotType = 2;
  glm::vec3 fp{0.0f};  // where the touch went down
  glm::vec3 lp{0.0f};  // where the touch is (or was lifted)
  float dragDistance = 0.0f;  // swipe threshold in pixels, from the screen height at start
  bool t = false;             // the touch is held this frame
  engine::Text* _TimingText = nullptr;
  engine::Slider* _timingSlider = nullptr;  // its value is the time since the release, 0 … 1.5 s
  static inline bool ShowTimingText = false;  // the bat met the ball: show the timing word
  std::vector<std::string> timingStrings{"EARLY", "PERFECT", "LATE"};
  engine::SceneObject* _BattingControls = nullptr;
  engine::SceneObject* _runnerCamUI = nullptr;  // optional
  engine::SceneObject* _runningCamera = nullptr;
  // The computer bats: set per innings by the match controller, true while the computer's team bats.
  bool BattingAi = false;
  engine::SceneObject* _battingTutorial = nullptr;
  engine::SceneObject* _leftWideCollider = nullptr;
  engine::SceneObject* _rightWideCollider = nullptr;
  static inline std::int32_t tutorialCount = 0;
  std::int32_t timing = 0;
  bool shotplayed = false;
  bool swiped = false;  // armed by every release, used up by the swipe it allows
  bool _isplayingShot = false;

  // The shot-type selectors (and the computer).
  void ToggleShot(std::int32_t j);
  // The step buttons.
  void MoveLeft();
  void MoveRight();
  // A new delivery: the controls for the player.
  void ResetUI();
  // The release: controls away, the wide volume of the striker's hand, the timing window opens.
  void DisableUI();
  void GetSwipe();
  void playShot();

  // The timing class of a swipe taken this long after the release: "EARLY" below kPerfectFrom seconds,
  // "LATE" from kLateFrom.
  static constexpr float kPerfectFrom = 0.5f;
  static constexpr float kLateFrom = 1.2f;
  static std::int32_t TimingClass(float seconds);
  // The direction of a swipe at angle a = atan2(dy, dx) / pi; none on the exact borders between two.
  static std::optional<BatController::Shots> SwipeDirection(float a);
  // How long the computer waits after its reaction time before swinging at a delivery shown at this speed;
  // none for fast deliveries, which it plays on the next frame.
  static std::optional<float> AiShotDelay(float ball_velocity);
  // The directions the computer picks from for a landing spot at this local x.
  static std::vector<BatController::Shots> AiDirections(float marker_x);

  static void ResetStatics() {
    shotType = 2;
    ShowTimingText = false;
    tutorialCount = 0;
  }

 protected:
  void OnStart() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;

 private:
  engine::Sequence checkTiming();
  engine::Sequence showTiming();
  engine::Sequence AIplayShot();
  RunnerUIManager* Runner() const;
  void UpdateRunView();

  float _AiTiming = 0.3f;  // the computer's reaction time
  engine::Subscription new_ball_;
  engine::Subscription throw_ball_;
  engine::SequenceHandle window_;
  engine::SequenceHandle word_;
};
