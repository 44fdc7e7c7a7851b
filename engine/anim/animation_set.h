#pragma once
// An animation set: the state machine one character plays (fast bowling, right-handed batting, running,
// fielding...). States play clips; transitions move between them on parameter conditions, at an exit time of
// the clip, or from any state. Sets are data (assets/anim/sets/*.json) and are swapped on an animator at run
// time; parameter values belong to the animator and survive a swap.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

enum class ParameterType { Trigger, Bool, Int, Float };

struct ParameterDecl {
  std::string name;
  ParameterType type = ParameterType::Trigger;
  bool default_bool = false;
  int default_int = 0;
  float default_float = 0.0f;
};

enum class ConditionOp {
  Set,        // trigger pending
  Equals,     // bool or int
  NotEquals,  // bool or int
  Greater,    // int or float
  Less,       // int or float
};

struct Condition {
  int parameter = 0;  // index into AnimationSet::parameters
  ConditionOp op = ConditionOp::Set;
  bool flag = false;
  int integer = 0;
  float number = 0.0f;
};

struct Transition {
  int to = 0;
  std::vector<Condition> conditions;  // all must hold
  bool has_exit_time = false;
  // Normalized time of the source clip: a one-shot clip may leave once it has played this far; a looping clip
  // leaves when it passes this point of a loop (values above 1 wait for that many loops).
  float exit_time = 1.0f;
  float duration = 0.0f;   // seconds of blend into the new state
  bool to_self = false;    // may restart the state it leaves (any-state and list sources)
};

struct AnimState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.0f;
};

struct AnimationSet {
  std::string name;
  std::vector<ParameterDecl> parameters;
  std::vector<AnimState> states;
  int default_state = 0;
  float enter_blend = 0.15f;  // seconds of blend when an animator swaps to this set
  // Checked first, in order, from whatever state is playing.
  std::vector<Transition> any_state;
  // Per state, in order.
  std::vector<std::vector<Transition>> from_state;

  int FindState(std::string_view state) const;
  int FindParameter(std::string_view parameter) const;
};

}  // namespace engine
