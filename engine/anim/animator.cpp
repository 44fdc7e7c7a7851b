/*
 * Plays a state machine of animation clips on the joints below a scene object and raises named
 * events as play passes them. Parameter values live in one list on the animator, and slots_ maps
 * the current set's parameter indices into it, so values outlast a change of set. Advance works in
 * a fixed order: move time, collect events, take at most one transition, write the pose, call
 * handlers. Real changes to a value bump parameters_version_, which lets Advance skip conditions
 * already known to fail.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// A fast loop and a long stalled frame must not turn one advance into an endless run of events.
constexpr int kMaxLoopsPerAdvance = 1000;

const char* TypeName(ParameterType type) {
  switch (type) {
    case ParameterType::Trigger: return "trigger";
    case ParameterType::Bool: return "bool";
    case ParameterType::Int: return "int";
    case ParameterType::Float: return "float";
  }
  return "?";
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimationSet> set) { SetAnimationSet(std::move(set)); }

Animator::Animator(const Animator& other)
    : Component(other),
      set_(other.set_),
      parameters_(other.parameters_),
      slots_(other.slots_),
      speed_(other.speed_),
      update_mode_(other.update_mode_) {
  // The copy starts over in the default state instead of mid-clip, with parameter values and
  // pending triggers kept.
  if (set_) Enter(set_->default_state, 0.0f);
}

Animator::~Animator() = default;

void Animator::OnActivate() { system_.Join(*this); }

void Animator::OnDeactivate() { system_.Leave(); }

// ---- sets and parameters ---------------------------------------------------------------------------------

void Animator::SetAnimationSet(std::shared_ptr<const AnimationSet> set) {
  if (set == set_) return;
  // Later code leans on these checks: state_ indexes states and from_state unchecked, and clip
  // lengths are divisors. Nothing has changed yet at this point, so a refused set leaves play
  // undisturbed.
  if (set && (set->states.empty() || set->default_state < 0 ||
              static_cast<std::size_t>(set->default_state) >= set->states.size() ||
              set->from_state.size() != set->states.size() ||
              std::any_of(set->states.begin(), set->states.end(),
                          [](const AnimState& st) { return !st.clip || st.clip->length <= 0.0f; }))) {
    Log::Error("animator: set '" + set->name + "' has no playable default state; keeping the current set");
    return;
  }
  const bool had_set = static_cast<bool>(set_);
  set_ = std::move(set);
  // A trigger left pending could fire a transition of the new set on its first advance. Other
  // parameter types keep their values.
  for (Parameter& p : parameters_) {
    if (p.type == ParameterType::Trigger) ChangeFlag(p, false);
  }
  if (!set_) {
    state_ = -1;
    time_ = 0.0f;
    blending_ = false;
    slots_.clear();
    return;
  }
  ResolveParameters();
  Enter(set_->default_state, had_set ? set_->enter_blend : 0.0f);
}

void Animator::ResolveParameters() {
  // The bump also voids the quiet mark in Advance, which must not carry over even if a new set
  // sits at the old one's address.
  ++parameters_version_;
  slots_.assign(set_->parameters.size(), -1);
  for (std::size_t i = 0; i < set_->parameters.size(); ++i) {
    const ParameterDecl& decl = set_->parameters[i];
    Parameter* p = Find(decl.name);
    if (p && p->type != decl.type) {
      Log::Warning("animator: parameter '" + decl.name + "' is a " + TypeName(p->type) + " but set '" +
                   set_->name + "' declares a " + TypeName(decl.type) + "; the set's type wins");
      *p = Parameter{decl.name, decl.type};
      p->flag = decl.default_bool;
      p->integer = decl.default_int;
      p->number = decl.default_float;
    } else if (!p) {
      Parameter fresh{decl.name, decl.type};
      fresh.flag = decl.type == ParameterType::Bool && decl.default_bool;
      fresh.integer = decl.default_int;
      fresh.number = decl.default_float;
      parameters_.push_back(std::move(fresh));
      p = &parameters_.back();
    }
    // An index stays good when parameters_ grows, where a pointer would dangle. p is taken after
    // the push_back, so the subtraction uses the current buffer.
    slots_[i] = static_cast<int>(p - parameters_.data());
  }
}

Animator::Parameter* Animator::Find(std::string_view name) {
  for (Parameter& p : parameters_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
  for (const Parameter& p : parameters_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// Finds or creates a parameter for the setters. A name not yet declared is stored with the
// caller's type, so a value set early is picked up by ResolveParameters when a set declares it. On
// a type clash it returns null and the setter does nothing. The pointer is good only until
// parameters_ next grows.
Animator::Parameter* Animator::Access(std::string_view name, ParameterType type) {
  if (Parameter* p = Find(name)) {
    if (p->type == type) return p;
    Log::Warning("animator" + (set_ ? " playing '" + set_->name + "'" : std::string()) + ": parameter '" +
                 std::string(name) + "' is a " + TypeName(p->type) + ", not a " + TypeName(type));
    return nullptr;
  }
  parameters_.push_back(Parameter{std::string(name), type});
  return &parameters_.back();
}

void Animator::SetTrigger(std::string_view name) {
  if (Parameter* p = Access(name, ParameterType::Trigger)) ChangeFlag(*p, true);
}
void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* p = Access(name, ParameterType::Trigger)) ChangeFlag(*p, false);
}
// The getters bypass Access: an unknown name or another type reads as false or zero, with no
// warning and no new parameter.
bool Animator::GetTrigger(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->type == ParameterType::Trigger && p->flag;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (Parameter* p = Access(name, ParameterType::Bool)) ChangeFlag(*p, value);
}
bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->type == ParameterType::Bool && p->flag;
}
void Animator::SetInteger(std::string_view name, int value) {
  Parameter* p = Access(name, ParameterType::Int);
  if (p && p->integer != value) {
    p->integer = value;
    ++parameters_version_;
  }
}
int Animator::GetInteger(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->type == ParameterType::Int ? p->integer : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  Parameter* p = Access(name, ParameterType::Float);
  if (p && !(p->number == value)) {
    p->number = value;
    ++parameters_version_;
  }
}
float Animator::GetFloat(std::string_view name) const {
  const Parameter* p = Find(name);
  return p && p->type == ParameterType::Float ? p->number : 0.0f;
}
void Animator::ChangeFlag(Parameter& p, bool value) {
  if (p.flag == value) return;
  p.flag = value;
  ++parameters_version_;
}
bool Animator::HasParameter(std::string_view name) const { return Find(name) != nullptr; }

// ---- events ----------------------------------------------------------------------------------------------

Subscription Animator::AddEventHandler(std::string_view event, std::function<void()> handler) {
  for (EventSlot& slot : handlers_) {
    if (slot.name == event) return slot.event->Subscribe(std::move(handler));
  }
  // The Event sits behind a unique_ptr so that a handler adding a new name can make handlers_
  // reallocate without moving the Event being raised.
  handlers_.push_back(EventSlot{std::string(event), std::make_unique<Event<>>()});
  return handlers_.back().event->Subscribe(std::move(handler));
}

// ---- queries ---------------------------------------------------------------------------------------------

std::string_view Animator::state_name() const {
  if (!set_ || state_ < 0) return {};
  return set_->states[static_cast<std::size_t>(state_)].name;
}

float Animator::normalized_time() const {
  if (!set_ || state_ < 0) return 0.0f;
  // Not wrapped: halfway through the third play of a loop this gives 2.5.
  return time_ / set_->states[static_cast<std::size_t>(state_)].clip->length;
}

// ---- playing ---------------------------------------------------------------------------------------------

void Animator::Enter(int state, float blend) {
  if (blend > 0.0f) {
    // pose_ may itself be a mix, so interrupting a blend continues from the last pose produced
    // instead of jumping.
    blend_from_ = pose_;
    blending_ = true;
    blend_elapsed_ = 0.0f;
    blend_duration_ = blend;
  } else {
    blending_ = false;
  }
  state_ = state;
  time_ = 0.0f;
  // Lets the next CollectEvents include time 0, which its range otherwise leaves out.
  entered_ = true;
}

bool Animator::Holds(const Condition& c) const {
  const int slot = slots_[static_cast<std::size_t>(c.parameter)];
  const Parameter& p = parameters_[static_cast<std::size_t>(slot)];
  const ParameterType declared = set_->parameters[static_cast<std::size_t>(c.parameter)].type;
  // If a set declares one name twice with different types, both slots reach one parameter, and
  // conditions on the overridden type are false.
  if (p.type != declared) return false;
  switch (c.op) {
    case ConditionOp::Set:
      return p.flag;
    case ConditionOp::Equals:
      return declared == ParameterType::Bool ? p.flag == c.flag : p.integer == c.integer;
    case ConditionOp::NotEquals:
      return declared == ParameterType::Bool ? p.flag != c.flag : p.integer != c.integer;
    case ConditionOp::Greater:
      return declared == ParameterType::Float ? p.number > c.number : p.integer > c.integer;
    case ConditionOp::Less:
      return declared == ParameterType::Float ? p.number < c.number : p.integer < c.integer;
  }
  return false;
}

bool Animator::Allows(const Transition& t, float previous_normalized, float normalized) const {
  // Without this, an any-state transition whose bool condition stays true would restart its own
  // target on every advance.
  if (t.to == state_ && !t.to_self) return false;
  if (t.has_exit_time) {
    const bool loop = set_->states[static_cast<std::size_t>(state_)].clip->loop;
    if (!loop) {
      if (normalized < t.exit_time) return false;
    } else {
      // A loop leaves only as it passes the exit point of some play, not at any moment after it.
      const float fraction = t.exit_time - std::floor(t.exit_time);
      // Subtracting the fraction puts exit points on whole numbers, so floor rises when one is
      // crossed. With exit_time 1.25, going from 0.2 to 0.3 gives -1 and 0, a pass, but 0.3 is
      // below 1.25 and is refused; going from 1.2 to 1.3 gives 0 and 1 and may leave. If a
      // condition fails on that advance, the transition waits for the next loop.
      const bool passed = std::floor(previous_normalized - fraction) < std::floor(normalized - fraction);
      if (!passed || normalized < t.exit_time) return false;
    }
  }
  for (const Condition& c : t.conditions) {
    if (!Holds(c)) return false;
  }
  return true;
}

void Animator::CollectEvents(const AnimationClip& clip, float from, float to, bool include_start) {
  if (clip.events.empty()) return;
  const float length = clip.length;
  // The start is excluded and the end included, so an event on the boundary of two advances fires
  // once.
  auto due = [&](float at) { return (at > from || (include_start && at >= from)) && at <= to; };
  if (!clip.loop) {
    for (const ClipEvent& e : clip.events) {
      if (due(e.time)) due_events_.push_back(&e.name);
    }
    return;
  }
  // Time is not wrapped, so each play touched is visited. With length 2, going from 1.9 to 2.3
  // gives first 0 and last 1; an event at 0.1 is tested at 0.1 and 2.1, and only the second is
  // due.
  const int first = static_cast<int>(std::floor(from / length));
  const int last = std::min(static_cast<int>(std::floor(to / length)), first + kMaxLoopsPerAdvance);
  for (int loop = first; loop <= last; ++loop) {
    const float base = static_cast<float>(loop) * length;
    for (const ClipEvent& e : clip.events) {
      // An event at the very end of a loop is the next loop's start: count it once.
      if (e.time >= length && loop != last) continue;
      if (due(base + e.time)) due_events_.push_back(&e.name);
    }
  }
}

void Animator::Advance(float dt) {
  if (!set_ || state_ < 0) return;
  if (!joints_bound_) RebindJoints();
  const float step = (dt > 0.0f ? dt : 0.0f) * speed_;
  due_events_.clear();

  {
    const AnimState& state = set_->states[static_cast<std::size_t>(state_)];
    const AnimationClip& clip = *state.clip;
    const float from = time_;
    time_ += step * state.speed;
    CollectEvents(clip, from, time_, entered_);
    // Must be cleared before a transition is taken, because Enter sets it again for the new state.
    entered_ = false;
    const float previous_normalized = from / clip.length;
    const float normalized = time_ / clip.length;

    // The last check with this same set, state and version took nothing, so transitions resting on
    // conditions alone would fail again. Those with an exit time also depend on the clock and are
    // still tested.
    const bool quiet =
        quiet_set_ == set_.get() && quiet_state_ == state_ && quiet_version_ == parameters_version_;
    const Transition* taken = nullptr;
    for (const Transition& t : set_->any_state) {
      if (quiet && !t.has_exit_time) continue;
      if (Allows(t, previous_normalized, normalized)) {
        taken = &t;
        break;
      }
    }
    if (!taken) {
      for (const Transition& t : set_->from_state[static_cast<std::size_t>(state_)]) {
        if (quiet && !t.has_exit_time) continue;
        if (Allows(t, previous_normalized, normalized)) {
          taken = &t;
          break;
        }
      }
    }
    if (!taken) {
      quiet_set_ = set_.get();
      quiet_state_ = state_;
      quiet_version_ = parameters_version_;
    }
    if (blending_) {
      // Blends follow speed_ but not the state's own speed: at speed_ 2, a 0.2 second blend ends
      // after 0.1. Stepping before Enter means a new blend starts at weight 0.
      blend_elapsed_ += step;
      if (blend_elapsed_ >= blend_duration_) blending_ = false;
    }
    if (taken) {
      // Only the taken transition spends its triggers; others stay pending.
      for (const Condition& c : taken->conditions) {
        if (c.op != ConditionOp::Set) continue;
        const int slot = slots_[static_cast<std::size_t>(c.parameter)];
        ChangeFlag(parameters_[static_cast<std::size_t>(slot)], false);
      }
      Enter(taken->to, taken->duration);
    }
  }

  // Headless, and on a figure not yet built, nothing is posed: play still follows the clock, the samples would
  // go nowhere.
  if (!joints_.empty()) {
    // Looked up again because Enter may have changed state_.
    const AnimationClip& clip = *set_->states[static_cast<std::size_t>(state_)].clip;
    // With length 2 and time 4.5, a loop samples at 0.5 and a one-shot holds its end at 2.
    const float t = clip.loop ? std::fmod(time_, clip.length) : std::min(time_, clip.length);
    if (blending_) {
      clip.Sample(t, sampled_);
      // Enter blends only for a positive duration, so the divisor is never zero.
      Pose::Blend(blend_from_, sampled_, blend_elapsed_ / blend_duration_, pose_);
    } else {
      clip.Sample(t, pose_);
    }
    WritePose();
  }

  if (due_events_.empty()) return;
  // Handlers may swap the set; the clips the events were collected from must outlive the raising. Only they
  // can swap it, so holding it from here on is enough (and spares every other frame a shared count).
  const std::shared_ptr<const AnimationSet> playing = set_;
  std::vector<const std::string*> due;
  // The local list lets a handler call Advance on this animator without disturbing the loop.
  // Handlers run after any transition, so state_name() may already give the new state.
  due.swap(due_events_);
  for (const std::string* name : due) {
    for (EventSlot& slot : handlers_) {
      if (slot.name == *name) {
        slot.event->Raise();
        // The handler may have reallocated handlers_, so slot must not be touched after Raise.
        break;
      }
    }
  }
  if (due_events_.empty()) due_events_.swap(due);  // keep the buffer for the next frame
}

// ---- joints ----------------------------------------------------------------------------------------------

namespace {

// Depth first below root; a child carrying its own animator poses its own joints.
void Collect(SceneObject& object, std::vector<SceneObject*>& found, bool is_root) {
  // The root carries this animator, so it is exempt. For a child the test precedes the name match,
  // leaving out the child and its whole subtree.
  if (!is_root && object.GetComponent<Animator>()) return;
  if (!is_root) {
    if (const auto joint = FindJoint(object.name())) {
      SceneObject*& slot = found[JointIndex(*joint)];
      // When two objects name the same joint, the first one reached keeps it.
      if (!slot) slot = &object;
    }
  }
  for (Transform* child : object.transform().children()) Collect(child->object(), found, false);
}

}  // namespace

void Animator::RebindJoints() {
  // Set before the search, so an object without joints is not walked again on every advance.
  joints_bound_ = true;
  joints_.clear();
  std::vector<SceneObject*> found(kJointCount, nullptr);
  Collect(object(), found, true);
  bool any = false;
  for (SceneObject* o : found) any = any || o;
  if (!any) return;
  // Kept at full size so that index i means the same joint in found, joints_ and pose_; joints not
  // found are skipped in WritePose.
  joints_.resize(kJointCount);
  for (std::size_t i = 0; i < kJointCount; ++i) {
    if (!found[i]) continue;
    joints_[i].object = found[i]->weak();
    joints_[i].rest_position = found[i]->transform().local_position();
  }
}

void Animator::WritePose() {
  for (std::size_t i = 0; i < joints_.size(); ++i) {
    SceneObject* o = joints_[i].object.get();
    if (!o) continue;
    Transform& t = o->transform();
    t.set_local_rotation(pose_.rotation[i]);
    // The offset is added to the stored rest position, not the current one, so it does not pile up
    // from frame to frame.
    t.set_local_position(joints_[i].rest_position + pose_.offset[i]);
  }
}

}  // namespace engine
