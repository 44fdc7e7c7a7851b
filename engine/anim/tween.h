#pragma once
// Tweens: a value moved from a start to an end over time along an easing curve, for UI and objects (the
// coin's spin, menu panels sliding in, a button's colour, a fill bar). Every tween belongs to an owner object
// and dies with it; until then it can be played, paused, toggled, restarted, looped and completed.
//
//   TweenHandle spin = Tweens::RotateEuler(coin.transform(), {0, 0, 0}, {0, 0, 360}, 0.4f)
//                          .SetLoops(-1).SetEase(Ease::Linear);
//   ...
//   spin.Toggle();  // the coin has landed
//
// Tweens ease out (Ease::OutQuad) unless told otherwise. Transform tweens read their start value when they
// start (after any delay) and keep it for restarts and loops; setter tweens are given both ends. Tweens
// advance in the late-frame step before animation, on scaled time unless told to use unscaled time (pause
// menus run at time scale 0). A finished tween with auto-kill on reads as dead, not as complete.
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/ease.h"
#include "engine/core/color.h"
#include "engine/core/system.h"

namespace engine {

class SceneObject;
class Transform;
class World;
struct TweenState;

enum class TweenLoop {
  Restart,   // every play runs start to end
  PingPong,  // every second play runs back from end to start
};

// A weak handle: it reads as dead once its tween was killed, finished (with auto-kill) or lost its owner, and
// every call on a dead handle does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;

  bool alive() const;
  bool playing() const;   // alive, not paused, not finished (a pending delay counts as playing)
  bool complete() const;  // every loop has played
  float elapsed() const;  // seconds into the current play, delay excluded

  void Play();     // resumes; a finished tween starts again from the beginning
  void Pause();
  void Toggle();   // Pause when playing, otherwise Play
  void Restart();  // from the beginning, delay included
  void Kill();     // stops where it is; no on-complete
  void Complete(); // jumps to the final value and runs on-complete

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  // count plays in all (1 = once); -1 loops forever.
  TweenHandle& SetLoops(int count, TweenLoop mode = TweenLoop::Restart);
  TweenHandle& SetUnscaledTime(bool unscaled = true);
  // With auto-kill off a finished tween stays alive to be played again; on by default.
  TweenHandle& SetAutoKill(bool auto_kill);
  TweenHandle& OnComplete(std::function<void()> callback);

 private:
  friend class Tweens;
  explicit TweenHandle(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}
  std::weak_ptr<TweenState> state_;
};

// Creating tweens. A duration of 0 or less finishes at the first update.
class Tweens {
 public:
  static TweenHandle Move(Transform& transform, const glm::vec3& to, float duration);       // world position
  static TweenHandle MoveLocal(Transform& transform, const glm::vec3& to, float duration);  // local position
  static TweenHandle Rotate(Transform& transform, const glm::quat& to, float duration);     // world, slerp
  static TweenHandle RotateLocal(Transform& transform, const glm::quat& to, float duration);
  // Local euler angles in degrees, interpolated per axis, so a full turn (0 to 360) is possible.
  static TweenHandle RotateEuler(Transform& transform, const glm::vec3& from_degrees, const glm::vec3& to_degrees,
                                 float duration);
  static TweenHandle Scale(Transform& transform, const glm::vec3& to, float duration);  // local scale

  // Setter tweens: the owner's destruction ends them, so the setter may capture what the owner owns.
  static TweenHandle Float(SceneObject& owner, float from, float to, float duration,
                           std::function<void(float)> setter);
  // Opacity and fill amounts stay within 0..1 even when the curve overshoots.
  static TweenHandle Opacity(SceneObject& owner, float from, float to, float duration,
                             std::function<void(float)> setter);
  static TweenHandle Fill(SceneObject& owner, float from, float to, float duration,
                          std::function<void(float)> setter);
  static TweenHandle Tint(SceneObject& owner, const Color& from, const Color& to, float duration,
                          std::function<void(Color)> setter);

  // Every tween of an owner at once (the menu pauses and replays all of its panels' tweens).
  static void PauseAll(SceneObject& owner);
  static void PlayAll(SceneObject& owner);
  static void KillAll(SceneObject& owner);

 private:
  static TweenHandle Start(SceneObject& owner, std::function<void()> capture, std::function<void(float)> apply,
                           float duration);
};

class TweenSystem : public System {
 public:
  const char* name() const override { return "tweens"; }
  static constexpr int kOrder = 50;  // before animation (100) and the camera brain (200)

  explicit TweenSystem(World& world) : world_(world) {}
  int order() const override { return kOrder; }
  void OnLateFrame(float dt) override;
  unsigned hooks() const override { return kLateFrameHook; }

  std::size_t count() const { return tweens_.size(); }

 private:
  friend class Tweens;
  World& world_;
  std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
