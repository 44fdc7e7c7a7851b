#pragma once
// Loads and validates animation data: clip files (assets/anim/*.json, a "clips" array each) and set files
// (assets/anim/sets/*.json, one state machine each). A broken clip or set is recorded in errors() with its file
// and the field at fault and left out; everything else in the file stays usable. The library prints nothing:
// whoever loads it reports errors(), so each fault is said once. A key given twice in one object is a fault of
// the file as a whole; numbers are floats a float can hold, ints whole numbers within 32 bits. Timings that
// would stall a state machine are faults too: a transition without conditions leaving a one-shot clip before
// it plays (exit_time 0) or before one of its events, and a state at speed 0 that has events or an exit time.
//
// Clip file:
//   { "clips": [ { "name": "fielder_throw", "length": 1.6, "loop": false,
//                  "events": [ { "time": 0.9, "name": "ThrowBall" } ],
//                  "tracks": { "upper_arm_r": { "rot": [[0, 0, 0, 0], [0.9, -160, 0, 20]] },
//                              "hips": { "pos": [[0, 0, 0, 0], [1.6, 0, -0.2, 0]] } } } ] }
//   rot keys: [time, x, y, z] euler degrees; quat keys instead: [time, w, x, y, z]; pos keys: [time, x, y, z]
//   offsets from the joint's rest position. Key times ascend strictly and lie within [0, length].
//
// Set file:
//   { "name": "fielder", "default_state": "idle", "enter_blend": 0.15,
//     "parameters": [ { "name": "Run", "type": "bool", "default": false }, { "name": "Throw", "type": "trigger" } ],
//     "states": [ { "name": "idle", "clip": "fielder_idle", "speed": 1 } ],
//     "transitions": [ { "from": "any", "to": "throw", "conditions": [ { "param": "Throw" } ], "duration": 0.1 },
//                      { "from": "throw", "to": "idle", "exit_time": 1.0, "duration": 0.2 },
//                      { "from": ["idle", "run"], "to": "run", "conditions": [ { "param": "Run", "value": true } ] } ] }
//   Conditions: a trigger takes only "param"; a bool "value" true/false (op "==" or "!="); an int "op" of
//   "==", "!=", ">", "<" and an integer "value"; a float "op" of ">" or "<" and a number "value".
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_set.h"

namespace engine {

struct AnimationLoadError {
  std::string file;
  std::string field;  // e.g. "clips[2].events[0].time"; empty when the file as a whole is at fault
  std::string message;
  std::string ToString() const;
};

class AnimationLibrary {
 public:
  // Clip files first, then set files (sets refer to clips by name). True when everything loaded cleanly.
  bool LoadDirectory(const std::filesystem::path& dir);
  bool LoadClipFile(const std::filesystem::path& file);
  bool LoadSetFile(const std::filesystem::path& file);
  // The same from text; file_label names the source in errors.
  bool LoadClipsFromText(std::string_view text, const std::string& file_label);
  bool LoadSetFromText(std::string_view text, const std::string& file_label);

  std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;
  std::shared_ptr<const AnimationSet> FindSet(std::string_view name) const;
  std::vector<std::string> clip_names() const;
  std::vector<std::string> set_names() const;

  const std::vector<AnimationLoadError>& errors() const { return errors_; }

 private:
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
  std::map<std::string, std::shared_ptr<const AnimationSet>, std::less<>> sets_;
  std::vector<AnimationLoadError> errors_;
};

}  // namespace engine
