#pragma once
// The animation driver of a character: parameters (triggers, bools, ints, floats), the animation set it plays
// (swappable at run time), playback speed, and clip events delivered to handlers on the same object.
//
// The AnimatorSystem advances every active animator once per frame, after OnFrame and the frame's sequences,
// so parameters set during a frame take effect in that frame. One advance: the playing state's clip moves on
// by dt x speed x state speed, the events it passed are collected, then at most one transition is taken
// (any-state transitions first, then the playing state's, in data order); the triggers its conditions used
// are consumed. The pose is written to child objects named after the skeleton's joints, and only then are the
// collected events raised, so a handler sees the animator in its new state and may change it freely.
//
// Events fire once per play of a clip when play reaches their time, whatever the speed and however far one
// advance jumps; a looping clip fires them on every loop. An event at time 0 fires when its state is entered.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_set.h"
#include "engine/anim/pose.h"
#include "engine/core/component.h"
#include "engine/core/system_membership.h"
#include "engine/core/event.h"
#include "engine/core/weak_ref.h"

namespace engine {

class AnimatorSystem;

class Animator : public Component {
 public:
  // Scaled follows the game's time scale (a paused match freezes its players); Unscaled keeps menus and
  // pause-screen figures moving.
  enum class UpdateMode { Scaled, Unscaled };

  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimationSet> set);
  // Copies take the set, the parameter values, the speed and the update mode, and start in the default
  // state; event handlers and joint bindings belong to the original's object and stay behind.
  Animator(const Animator& other);
  ~Animator() override;

  // A different set starts at its default state, blended from the current pose over its enter_blend; pending
  // triggers are dropped (they were meant for the old state machine), other parameter values stay. The set
  // already playing is left alone.
  void SetAnimationSet(std::shared_ptr<const AnimationSet> set);
  const std::shared_ptr<const AnimationSet>& animation_set() const { return set_; }

  // Parameters. A name the current set does not declare is created on first use; using a name with another
  // type than it has is refused with a warning.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;  // still pending
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const;
  // Changes whenever a parameter's value changes or the set is replaced: a caller that set a value and sees
  // the same version knows the value still holds, without a lookup by name.
  std::uint64_t parameters_version() const { return parameters_version_; }

  // Playback speed; negative values play nothing (0).
  float speed() const { return speed_; }
  void set_speed(float speed) { speed_ = speed > 0.0f ? speed : 0.0f; }
  UpdateMode update_mode() const { return update_mode_; }
  void set_update_mode(UpdateMode mode) { update_mode_ = mode; }

  // Calls handler whenever a clip event of that name fires; several handlers may share a name and run in the
  // order they were added. Dropping the subscription removes the handler.
  [[nodiscard]] Subscription AddEventHandler(std::string_view event, std::function<void()> handler);

  // The playing state (the destination while a blend runs); empty without a set.
  std::string_view state_name() const;
  bool IsInState(std::string_view state) const { return set_ && state_name() == state; }
  // Clip seconds played since the state was entered (speeds included; not wrapped for loops).
  float state_time() const { return time_; }
  // state_time / clip length: 1 at the end of a one-shot clip, 2.5 halfway through a loop's third play.
  float normalized_time() const;
  bool in_transition() const { return blending_; }

  // The pose last written to the joints; an animator with no joint below it samples none.
  const Pose& pose() const { return pose_; }
  // Looks up the joint objects below this object again, after the model was rebuilt; they must stand in rest
  // pose, since their positions then are the ones hip offsets are added to. The first advance binds by itself.
  void RebindJoints();

  // Moves play on by dt seconds of this animator's clock; the AnimatorSystem calls it every frame.
  void Advance(float dt);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  friend class AnimatorSystem;

  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Trigger;
    bool flag = false;  // bools, and triggers while pending
    int integer = 0;
    float number = 0.0f;
  };
  struct BoundJoint {
    WeakRef<SceneObject> object;
    glm::vec3 rest_position{0.0f};
  };
  struct EventSlot {
    std::string name;
    std::unique_ptr<Event<>> event;
  };

  Parameter* Find(std::string_view name);
  const Parameter* Find(std::string_view name) const;
  Parameter* Access(std::string_view name, ParameterType type);
  void ChangeFlag(Parameter& parameter, bool value);
  void ResolveParameters();
  void Enter(int state, float blend);
  bool Holds(const Condition& condition) const;
  bool Allows(const Transition& transition, float previous_normalized, float normalized) const;
  void CollectEvents(const AnimationClip& clip, float from, float to, bool include_start);
  void WritePose();

  std::shared_ptr<const AnimationSet> set_;
  std::vector<Parameter> parameters_;
  std::vector<int> slots_;  // set parameter index -> parameters_ index
  // Bumped whenever a parameter's value changes. While it, the set and the state stay as they were at a scan
  // that found no transition without an exit time allowed, those transitions cannot be allowed now either:
  // only the ones waiting for an exit time need looking at.
  std::uint64_t parameters_version_ = 0;
  std::uint64_t quiet_version_ = 0;
  const AnimationSet* quiet_set_ = nullptr;
  int quiet_state_ = -1;
  float speed_ = 1.0f;
  UpdateMode update_mode_ = UpdateMode::Scaled;

  int state_ = -1;
  float time_ = 0.0f;
  bool entered_ = false;  // the state has not been advanced yet: its time-0 events are still due
  bool blending_ = false;
  float blend_elapsed_ = 0.0f;
  float blend_duration_ = 0.0f;
  Pose blend_from_;
  Pose sampled_;
  Pose pose_;

  std::vector<EventSlot> handlers_;
  std::vector<const std::string*> due_events_;

  std::vector<BoundJoint> joints_;  // by joint index; empty objects where the model has no such joint
  bool joints_bound_ = false;

  std::size_t system_index_ = 0;
  SystemMembership<Animator, AnimatorSystem> system_;
};

}  // namespace engine
