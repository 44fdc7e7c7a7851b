/*
 * Turns JSON text into checked clips and state-machine sets and keeps both by name, to be handed
 * out as shared read-only objects. The directory and file loaders end in the two text loaders,
 * which parse the root, walk it with a Reader and add each problem to the library's one error
 * list. Clips have to be loaded before the sets that use them, because a set's states look up
 * their clips while being read. Within a set, transitions come last, since they refer to
 * parameters and states by index. A faulty clip is left out alone and its file's good clips stay,
 * while a single fault leaves out a whole set.
 */
#include "engine/anim/animation_library.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/data_json.h"
#include "engine/core/field_reader.h"
#include "engine/core/transform.h"

namespace engine {

using nlohmann::json;

// An empty field marks a fault of the file as a whole: "a.json: cannot be read", against "a.json:
// clips[2].length: must be above 0".
std::string AnimationLoadError::ToString() const {
  return field.empty() ? file + ": " + message : file + ": " + field + ": " + message;
}

namespace {

// Keys come from the file: a megabyte-long key is named by its start.
std::string Join(const std::string& path, std::string_view key) {
  // At the root the path is empty and the key stands without a dot: Join("", "clips") gives
  // "clips", Join("clips[0]", "name") gives "clips[0].name".
  return path.empty() ? ShownText(key) : path + "." + ShownText(key);
}
// Why a value is not a float: not a number at all, or one a float cannot hold (1e300 would be an endless blend).
std::string FloatProblem(const json& value) {
  // Call it only with a value already refused as a float: any number that arrives here is then
  // reported as one a float cannot hold.
  return EngineFieldWording(value.is_number() ? FieldFault::NotFloat : FieldFault::NotNumber, &value, 0, 0);
}
// A name from the file, quoted in a message.
std::string Named(std::string_view name) { return "'" + ShownText(name) + "'"; }
std::string At(const std::string& path, std::size_t index) { return path + "[" + std::to_string(index) + "]"; }
// Seconds and fractions in a message, as short as they read.
std::string ShownNumber(float value) { return ShownValue(json(value)); }

// Reads typed fields out of one file's JSON through the engine's field reader, recording every problem against
// the file and the field and reading on. Nothing is printed here: whoever loads the library reports its
// errors(), so each is said once.
class Reader : public FieldFaults {
 public:
  // Holds a reference to the error list, so the list must outlive the reader. The failure count
  // starts at 0 for each reader, so problems of files loaded earlier do not make this one fail.
  Reader(std::string file, std::vector<AnimationLoadError>& errors) : file_(std::move(file)), errors_(errors) {}

  void Fail(const std::string& field, std::string message) {
    errors_.push_back(AnimationLoadError{file_, field, std::move(message)});
    ++failures_;
  }
  // The field reader reports here, so its faults land in the same list and the same count as those
  // found by the code below.
  void Fault(const std::string& field, const std::string& problem) override { Fail(field, problem); }
  // A fault that follows from one already reported (a transition to a state whose clip is missing): it counts,
  // but is not said again.
  void FailAlreadySaid() { ++failures_; }
  // Callers note the count before a group of reads and compare it afterwards. That is how they
  // tell a bad optional field from an absent one, as both come back empty.
  int failures() const { return failures_; }

  // Says whether the value can be read by key. On false the problem is already recorded, so
  // callers just skip the value.
  bool Object(const json& value, const std::string& field) {
    if (value.is_object()) return true;
    Fail(field, "must be an object, not " + ShownValue(value));
    return false;
  }

  // Unknown keys are typos more often than not: "exit_tme" would silently change play.
  void OnlyKeys(const json& object, const std::string& path, std::initializer_list<std::string_view> allowed) {
    Fields(object, path).OnlyKeys(allowed);
  }
  // Checks presence but not type, for fields whose shape the caller sorts out itself, such as a
  // transition's from, which may be a string or a list.
  const json* Field(const json& object, const std::string& path, std::string_view key, bool required) {
    return Fields(object, path).Raw(key, NeedOf(required));
  }
  // An empty result means either absent or faulty. Where that matters, compare failures() before
  // and after.
  std::optional<float> Number(const json& object, const std::string& path, std::string_view key, bool required) {
    return Fields(object, path).Float(key, NeedOf(required));
  }
  std::optional<std::string> String(const json& object, const std::string& path, std::string_view key,
                                    bool required) {
    return Fields(object, path).NonEmptyString(key, NeedOf(required));
  }
  std::optional<bool> Bool(const json& object, const std::string& path, std::string_view key, bool required) {
    return Fields(object, path).Bool(key, NeedOf(required));
  }
  const json* Array(const json& object, const std::string& path, std::string_view key, bool required) {
    return Fields(object, path).Array(key, NeedOf(required));
  }

 private:
  FieldReader Fields(const json& object, const std::string& path) {
    // The field reader puts this prefix before each key, so the dot is added here: "clips[0]"
    // becomes "clips[0].", and the root stays empty.
    return FieldReader(object, *this, &EngineFieldWording, path.empty() ? std::string() : path + ".");
  }
  static Need NeedOf(bool required) { return required ? Need::Required : Need::Optional; }

  std::string file_;
  std::vector<AnimationLoadError>& errors_;
  int failures_ = 0;
};

// On a syntax fault the reader already holds the message with its place, so callers only have to
// stop.
std::optional<json> Parse(std::string_view text, Reader& reader) {
  JsonFault fault;
  auto root = ParseDataJson(text, fault);
  if (!root) reader.Fail(fault.path, fault.message);
  return root;
}

// Binary mode hands the parser the file's bytes unchanged. The temporary Reader serves only to add
// the error and its count is lost, so the false result is what tells the caller.
bool ReadFile(const std::filesystem::path& file, std::string& out, std::vector<AnimationLoadError>& errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Reader(file.string(), errors).Fail("", "cannot be read");
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  out = buffer.str();
  return true;
}

// Does not descend into subdirectories, so the "sets" folder below a clip directory is not read as
// clips. A missing directory gives an empty list rather than an error, which makes "sets"
// optional.
std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());  // load order decides which duplicate is reported
  return files;
}

// Int parameters and their conditions hold 32 bits; 4294967297 is not 1.
bool IsInt(const json& value) {
  return IsWholeNumberWithin(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}
constexpr const char* kIntProblem = "must be a whole number within 32 bits, not ";

// Keys of one track channel: rows of [time, values...] with strictly rising times inside the clip.
bool ReadKeyRows(Reader& reader, const json& rows, const std::string& path, std::size_t values, float length,
                 std::vector<std::vector<float>>& out) {
  // Rows are added to `out` as they pass, so after a false result it may hold part of the keys;
  // callers use it only on true.
  if (!rows.is_array() || rows.empty()) {
    reader.Fail(path, "must be a non-empty array of keys");
    return false;
  }
  const int before = reader.failures();
  // Lies below every accepted time, so a first key at 0 passes the rising check.
  float previous = -1.0f;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::string key_path = At(path, k);
    const json& row = rows[k];
    // One more than the channel's values, for the time in front: 4 numbers for rot and pos, 5 for
    // quat.
    if (!row.is_array() || row.size() != values + 1) {
      reader.Fail(key_path, "must be [time" + std::string(values == 4 ? ", w, x, y, z]" : ", x, y, z]"));
      continue;
    }
    std::vector<float> numbers;
    bool numeric = true;
    for (const json& n : row) {
      // Once one entry fails, the rest of the row is filled with zeros. This keeps get<float>()
      // away from values that are not numbers, and the row is refused below anyway.
      if (!IsFloatNumber(n)) numeric = false;
      numbers.push_back(numeric ? n.get<float>() : 0.0f);
    }
    if (!numeric) {
      reader.Fail(key_path, "must hold numbers a float can hold, not " + ShownValue(row));
      continue;
    }
    const float t = numbers[0];
    // The small tolerance lets a key meant for the very end survive rounding: with length 0.5, a
    // time of 0.500005 passes and 0.51 does not.
    if (t < 0.0f || t > length + 1e-5f) {
      reader.Fail(key_path, "time " + std::to_string(t) + " lies outside the clip (length " +
                                std::to_string(length) + ")");
      continue;
    }
    // A refused row leaves `previous` alone, so later rows are measured against the last good key:
    // times 0, 0.4, 0.3, 0.35 report both 0.3 and 0.35.
    if (t <= previous) {
      reader.Fail(key_path, "key times must rise strictly");
      continue;
    }
    previous = t;
    out.push_back(std::move(numbers));
  }
  return reader.failures() == before;
}

// Reads on after a fault so that one load reports as many problems as it can, but hands back a
// clip only if nothing in it failed.
std::optional<AnimationClip> ReadClip(Reader& reader, const json& node, const std::string& path) {
  if (!reader.Object(node, path)) return std::nullopt;
  const int before = reader.failures();
  reader.OnlyKeys(node, path, {"name", "length", "loop", "events", "tracks"});
  AnimationClip clip;
  if (auto name = reader.String(node, path, "name", true)) clip.name = *name;
  if (auto length = reader.Number(node, path, "length", true)) {
    if (*length <= 0.0f) {
      reader.Fail(Join(path, "length"), "must be above 0");
    } else {
      clip.length = *length;
    }
  }
  if (auto loop = reader.Bool(node, path, "loop", false)) clip.loop = *loop;
  // Going on with a bad length would test events and keys against the default of 1 second and
  // report faults that are not there.
  if (reader.failures() != before) return std::nullopt;  // the rest is checked against the length

  if (const json* events = reader.Array(node, path, "events", false)) {
    for (std::size_t i = 0; i < events->size(); ++i) {
      const std::string event_path = At(Join(path, "events"), i);
      const json& e = (*events)[i];
      if (!reader.Object(e, event_path)) continue;
      reader.OnlyKeys(e, event_path, {"time", "name"});
      const auto time = reader.Number(e, event_path, "time", true);
      const auto name = reader.String(e, event_path, "name", true);
      if (!time || !name) continue;
      if (*time < 0.0f || *time > clip.length + 1e-5f) {
        reader.Fail(Join(event_path, "time"), "lies outside the clip (length " + std::to_string(clip.length) + ")");
        continue;
      }
      // Clamped because the check above allows slightly more than the length, while a clip's
      // events must lie within [0, length].
      clip.events.push_back({std::min(*time, clip.length), *name});
    }
    // The file may list events in any order, but the clip promises ascending times. The stable
    // sort keeps events at the same time in the file's order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  }

  if (const json* tracks = reader.Field(node, path, "tracks", false)) {
    const std::string tracks_path = Join(path, "tracks");
    if (reader.Object(*tracks, tracks_path)) {
      for (const auto& [joint_name, channels] : tracks->items()) {
        const std::string track_path = Join(tracks_path, joint_name);
        const auto joint = FindJoint(joint_name);
        if (!joint) {
          reader.Fail(track_path, "is not a joint of the skeleton");
          continue;
        }
        if (!reader.Object(channels, track_path)) continue;
        reader.OnlyKeys(channels, track_path, {"rot", "quat", "pos"});
        JointTrack track;
        track.joint = *joint;
        // Both channels fill the same list of rotation keys, so together they would break its
        // ascending order.
        if (channels.contains("rot") && channels.contains("quat")) {
          reader.Fail(track_path, "has both rot and quat keys");
          continue;
        }
        std::vector<std::vector<float>> rows;
        if (channels.contains("rot") && ReadKeyRows(reader, channels["rot"], Join(track_path, "rot"), 3,
                                                    clip.length, rows)) {
          for (const auto& r : rows) {
            // The row is [time, x, y, z]; the three angles become a quaternion here, so a clip
            // holds one form of rotation whichever channel it came from.
            track.rotations.push_back({r[0], Transform::EulerToQuat(glm::vec3(r[1], r[2], r[3]))});
          }
        }
        // ReadKeyRows appends, so rows of the previous channel, or those left by a failed read,
        // must go first or they would be taken for this channel's keys.
        rows.clear();
        if (channels.contains("quat") && ReadKeyRows(reader, channels["quat"], Join(track_path, "quat"), 4,
                                                     clip.length, rows)) {
          for (std::size_t k = 0; k < rows.size(); ++k) {
            const auto& r = rows[k];
            // The file's order w, x, y, z is also the order of glm's constructor, with r[0] being
            // the time.
            const glm::quat q(r[1], r[2], r[3], r[4]);
            // A quaternion of almost no length has no direction to normalise, so it is reported
            // instead of being turned into an arbitrary rotation.
            if (glm::length(q) < 1e-6f) {
              reader.Fail(At(Join(track_path, "quat"), k), "is not a rotation (zero length)");
              continue;
            }
            // Authored values need not have unit length: 2, 0, 0, 0 is stored as 1, 0, 0, 0.
            // Interpolation by slerp expects unit quaternions.
            track.rotations.push_back({r[0], glm::normalize(q)});
          }
        }
        rows.clear();
        if (channels.contains("pos") && ReadKeyRows(reader, channels["pos"], Join(track_path, "pos"), 3,
                                                    clip.length, rows)) {
          for (const auto& r : rows) track.offsets.push_back({r[0], glm::vec3(r[1], r[2], r[3])});
        }
        // A joint listed without any keys adds no track and so stays in rest pose.
        if (!track.rotations.empty() || !track.offsets.empty()) clip.tracks.push_back(std::move(track));
      }
    }
  }
  if (reader.failures() != before) return std::nullopt;
  return clip;
}

// Declarations of a set that failed to load. A reference to one of them would only repeat its fault; when a
// declaration's name itself could not be read, any unknown name may be that one.
struct BrokenNames {
  // The transparent comparison lets Covers look up a string_view without building a string.
  std::set<std::string, std::less<>> names;
  bool unnamed = false;
  // With `unnamed` set, every name counts as covered: a real typo may go unsaid until the first
  // fault is mended, but no reference is blamed wrongly.
  bool Covers(std::string_view name) const { return unnamed || names.count(name) != 0; }
};

// Matches exactly, so "Bool" is no type; the caller reports the empty result with the text it was
// given.
std::optional<ParameterType> ParseType(std::string_view text) {
  if (text == "trigger") return ParameterType::Trigger;
  if (text == "bool") return ParameterType::Bool;
  if (text == "int") return ParameterType::Int;
  if (text == "float") return ParameterType::Float;
  return std::nullopt;
}

// One declaration of a set's list (a parameter, a state): an object of the `keys`, with a name and a second
// required text (`what`). One that cannot be read is noted in `broken`, by its name where it has one.
struct Declaration {
  std::string name;
  std::string what;
};
std::optional<Declaration> ReadDeclaration(Reader& reader, const json& node, const std::string& path,
                                           std::initializer_list<std::string_view> keys, std::string_view what,
                                           BrokenNames& broken) {
  if (!reader.Object(node, path)) {
    broken.unnamed = true;
    return std::nullopt;
  }
  // Both texts are read before either is judged, so a declaration lacking both is reported for
  // both in one load.
  reader.OnlyKeys(node, path, keys);
  auto name = reader.String(node, path, "name", true);
  auto second = reader.String(node, path, what, true);
  if (!name) broken.unnamed = true;
  if (!name || !second) {
    // Only the second text is at fault, so references to this one name are silenced while other
    // unknown names are still reported.
    if (name) broken.names.insert(*name);
    return std::nullopt;
  }
  return Declaration{std::move(*name), std::move(*second)};
}

void ReadParameters(Reader& reader, const json& node, AnimationSet& set, BrokenNames& broken) {
  const json* params = reader.Array(node, "", "parameters", false);
  if (!params) {
    // A set without parameters is fine, and a condition naming one is then a fault of its own. If
    // the field is there but is no list, any name may have been meant by it.
    broken.unnamed = node.contains("parameters");
    return;
  }
  for (std::size_t i = 0; i < params->size(); ++i) {
    const std::string path = At("parameters", i);
    const json& p = (*params)[i];
    const auto declared = ReadDeclaration(reader, p, path, {"name", "type", "default"}, "type", broken);
    if (!declared) continue;
    const std::string& name = declared->name;
    const auto type = ParseType(declared->what);
    if (!type) {
      reader.Fail(Join(path, "type"), "must be trigger, bool, int or float, not " + Named(declared->what));
      broken.names.insert(name);
      continue;
    }
    // The first declaration stands, so the name still resolves and need not be noted as broken.
    if (set.FindParameter(name) >= 0) {
      reader.Fail(Join(path, "name"), "parameter " + Named(name) + " is declared twice");
      continue;
    }
    ParameterDecl decl;
    decl.name = name;
    decl.type = *type;
    if (const auto it = p.find("default"); it != p.end()) {
      const std::string field = Join(path, "default");
      switch (*type) {
        case ParameterType::Trigger:
          reader.Fail(field, "a trigger has no default");
          break;
        case ParameterType::Bool:
          if (it->is_boolean()) decl.default_bool = it->get<bool>();
          else reader.Fail(field, "must be true or false, not " + ShownValue(*it));
          break;
        case ParameterType::Int:
          if (IsInt(*it)) decl.default_int = it->get<int>();
          else reader.Fail(field, kIntProblem + ShownValue(*it));
          break;
        case ParameterType::Float:
          if (IsFloatNumber(*it)) decl.default_float = it->get<float>();
          else reader.Fail(field, FloatProblem(*it));
          break;
      }
    }
    // Added even if its default was refused: conditions that name it can still be checked, and the
    // recorded failure keeps the set out in any case.
    set.parameters.push_back(std::move(decl));
  }
}

// Every empty result goes with a counted failure, so the caller may drop the condition without
// losing the error. Without that count, a transition could be kept with fewer conditions than its
// author wrote.
std::optional<Condition> ReadCondition(Reader& reader, const json& c, const std::string& path,
                                       const AnimationSet& set, const BrokenNames& broken_parameters) {
  if (!reader.Object(c, path)) return std::nullopt;
  reader.OnlyKeys(c, path, {"param", "op", "value"});
  const auto param = reader.String(c, path, "param", true);
  if (!param) return std::nullopt;
  const int index = set.FindParameter(*param);
  if (index < 0) {
    if (broken_parameters.Covers(*param)) {
      reader.FailAlreadySaid();
    } else {
      reader.Fail(Join(path, "param"), "parameter " + Named(*param) + " is not declared in parameters");
    }
    return std::nullopt;
  }
  Condition condition;
  // Kept as an index into the set's parameters, so their order must not change once conditions
  // have been read.
  condition.parameter = index;
  const ParameterType type = set.parameters[static_cast<std::size_t>(index)].type;
  const auto op_it = c.find("op");
  const auto value_it = c.find("value");
  const std::string op_field = Join(path, "op");
  const std::string value_field = Join(path, "value");
  // In effect this default serves only bools: a trigger takes no op, and an int or float without
  // one is refused below.
  std::string op = "==";
  if (op_it != c.end()) {
    if (!op_it->is_string()) {
      reader.Fail(op_field, "must be one of ==, !=, >, <, not " + ShownValue(*op_it));
      return std::nullopt;
    }
    op = op_it->get<std::string>();
  }
  switch (type) {
    case ParameterType::Trigger:
      // A trigger is either set or not, so there is nothing to compare; an op or a value here
      // shows that the parameter's type was mistaken.
      if (op_it != c.end() || value_it != c.end()) {
        reader.Fail(path, "a trigger condition takes only param");
        return std::nullopt;
      }
      condition.op = ConditionOp::Set;
      return condition;
    case ParameterType::Bool:
      if (op != "==" && op != "!=") {
        reader.Fail(op_field, "a bool compares with == or !=, not " + Named(op));
        return std::nullopt;
      }
      if (value_it == c.end() || !value_it->is_boolean()) {
        reader.Fail(value_field,
                    value_it == c.end() ? "is missing" : "must be true or false, not " + ShownValue(*value_it));
        return std::nullopt;
      }
      condition.op = op == "==" ? ConditionOp::Equals : ConditionOp::NotEquals;
      condition.flag = value_it->get<bool>();
      return condition;
    case ParameterType::Int:
      if (op_it == c.end()) {
        reader.Fail(op_field, "is missing");
        return std::nullopt;
      }
      if (op == "==") condition.op = ConditionOp::Equals;
      else if (op == "!=") condition.op = ConditionOp::NotEquals;
      else if (op == ">") condition.op = ConditionOp::Greater;
      else if (op == "<") condition.op = ConditionOp::Less;
      else {
        reader.Fail(op_field, "must be one of ==, !=, >, <, not " + Named(op));
        return std::nullopt;
      }
      if (value_it == c.end() || !IsInt(*value_it)) {
        reader.Fail(value_field, value_it == c.end() ? "is missing" : kIntProblem + ShownValue(*value_it));
        return std::nullopt;
      }
      condition.integer = value_it->get<int>();
      return condition;
    case ParameterType::Float:
      if (op_it == c.end()) {
        reader.Fail(op_field, "is missing");
        return std::nullopt;
      }
      // Only the two orderings are accepted: a computed float seldom equals a written one exactly,
      // so == would hardly ever hold.
      if (op == ">") condition.op = ConditionOp::Greater;
      else if (op == "<") condition.op = ConditionOp::Less;
      else {
        reader.Fail(op_field, "a float compares with > or <, not " + Named(op));
        return std::nullopt;
      }
      if (value_it == c.end() || !IsFloatNumber(*value_it)) {
        reader.Fail(value_field, value_it == c.end() ? "is missing" : FloatProblem(*value_it));
        return std::nullopt;
      }
      condition.number = value_it->get<float>();
      return condition;
  }
  // Each of the four types returns from its own case; this covers a type value outside them.
  return std::nullopt;
}

// Index of a named state, or -1 with the failure recorded against field.
int StateField(Reader& reader, const json& value, const std::string& field, const AnimationSet& set,
               const BrokenNames& broken_states) {
  // A result of -1 always comes with a counted failure, so callers need not report it again.
  if (!value.is_string()) {
    reader.Fail(field, "must be a state name, not " + ShownValue(value));
    return -1;
  }
  const std::string& name = value.get_ref<const std::string&>();
  const int index = set.FindState(name);
  if (index >= 0) return index;
  if (broken_states.Covers(name)) {
    reader.FailAlreadySaid();
  } else {
    reader.Fail(field, "state " + Named(name) + " does not exist");
  }
  return -1;
}

// A state left by its exit time alone must play its clip up to every event on it: game code waits on those
// events (the bowler's release, the fielder's throw), so an exit before one leaves it waiting for ever.
void CheckUnconditionalExit(Reader& reader, const std::string& field, const AnimState& from, const Transition& t) {
  const AnimationClip& clip = *from.clip;
  // Only a clip that ends is held to the rule; exits from looping clips are not checked.
  if (clip.loop) return;
  std::string message = ShownNumber(t.exit_time);
  message.append(" leaves state '").append(ShownText(from.name)).append("'");
  // At 0 the state is left before anything plays, which is wrong even for a clip without events,
  // so it is refused before the events are looked at.
  if (t.exit_time <= 0.0f) {
    reader.Fail(field, message.append(" before its clip '").append(ShownText(clip.name)).append("' plays"));
    return;
  }
  for (const ClipEvent& e : clip.events) {
    // The exit time is a fraction of the clip: 0.8 of a 1.5 s clip leaves at 1.2 s, so an event at
    // 1.3 s is reported, while one exactly at 1.2 s passes. Events ascend, so the first one past
    // the exit is named and the search stops.
    if (t.exit_time * clip.length < e.time) {
      message.append(" at ").append(ShownNumber(t.exit_time * clip.length)).append(" s, before its clip's event '");
      message.append(ShownText(e.name)).append("' at ").append(ShownNumber(e.time));
      message.append(" s, which would never fire");
      reader.Fail(field, std::move(message));
      return;
    }
  }
}

// A state at speed 0 never reaches an event or an exit time: whatever waits on either waits for ever.
void CheckStateSpeeds(Reader& reader, const AnimationSet& set) {
  for (std::size_t i = 0; i < set.states.size(); ++i) {
    const AnimState& state = set.states[i];
    // Negative speeds have already failed the set, so what gets past this line has a speed of
    // exactly 0.
    if (state.speed > 0.0f) continue;
    const auto& exits = set.from_state[i];
    // Looking at the state's own transitions is enough, as those from any state are refused an
    // exit time.
    const bool timed = std::any_of(exits.begin(), exits.end(), [](const Transition& t) { return t.has_exit_time; });
    // Speed 0 is allowed for a state that just holds a pose: no events in its clip and no exit by
    // time.
    if (!state.clip->events.empty() || timed) {
      std::string message = "0 freezes state '";
      message.append(ShownText(state.name)).append("'");
      message.append(timed ? ", which only its exit time leaves" : ", whose clip's events would never fire");
      reader.Fail(Join(At("states", i), "speed"), std::move(message));
    }
  }
}

void ReadTransitions(Reader& reader, const json& node, AnimationSet& set, const BrokenNames& broken_states,
                     const BrokenNames& broken_parameters) {
  const json* transitions = reader.Array(node, "", "transitions", false);
  if (!transitions) return;
  for (std::size_t i = 0; i < transitions->size(); ++i) {
    const std::string path = At("transitions", i);
    const json& t = (*transitions)[i];
    if (!reader.Object(t, path)) continue;
    // Counted per transition, so one faulty transition does not stop the checks on the next.
    const int before = reader.failures();
    reader.OnlyKeys(t, path, {"from", "to", "conditions", "exit_time", "duration", "to_self"});

    bool from_any = false;
    std::vector<int> sources;
    if (const json* from = reader.Field(t, path, "from", true)) {
      const std::string field = Join(path, "from");
      // As a plain string "any" is reserved for every state. Inside a list it is looked up as an
      // ordinary state name.
      if (from->is_string() && from->get<std::string>() == "any") {
        from_any = true;
      } else if (from->is_array()) {
        if (from->empty()) reader.Fail(field, "lists no states");
        for (std::size_t k = 0; k < from->size(); ++k) {
          const int s = StateField(reader, (*from)[k], At(field, k), set, broken_states);
          // Sources that could not be found are left out here, but their failure is counted and
          // drops the transition further down.
          if (s >= 0) sources.push_back(s);
        }
      } else {
        const int s = StateField(reader, *from, field, set, broken_states);
        if (s >= 0) sources.push_back(s);
      }
    }
    Transition transition;
    if (const json* to = reader.Field(t, path, "to", true)) {
      transition.to = StateField(reader, *to, Join(path, "to"), set, broken_states);
    }
    if (const json* conditions = reader.Array(t, path, "conditions", false)) {
      for (std::size_t k = 0; k < conditions->size(); ++k) {
        if (auto c = ReadCondition(reader, (*conditions)[k], At(Join(path, "conditions"), k), set, broken_parameters)) {
          transition.conditions.push_back(*c);
        }
      }
    }
    if (auto exit = reader.Number(t, path, "exit_time", false)) {
      // An exit time is measured on the clip of the state being left, and a transition from any
      // state has no single such clip.
      if (from_any) reader.Fail(Join(path, "exit_time"), "an any-state transition has no clip to exit");
      if (*exit < 0.0f) reader.Fail(Join(path, "exit_time"), "must not be negative");
      transition.has_exit_time = true;
      transition.exit_time = *exit;
    }
    if (auto duration = reader.Number(t, path, "duration", false)) {
      if (*duration < 0.0f) reader.Fail(Join(path, "duration"), "must not be negative");
      transition.duration = std::max(*duration, 0.0f);
    }
    if (auto to_self = reader.Bool(t, path, "to_self", false)) transition.to_self = *to_self;
    // Asked only of a transition read without faults: a refused condition would leave the list
    // empty and bring a second, misleading message.
    if (reader.failures() == before && transition.conditions.empty() && !transition.has_exit_time) {
      reader.Fail(path, "needs conditions or an exit_time, or it would fire on every frame");
    }
    // A bool or number condition can stay true frame after frame, so with to_self it would restart
    // the state each time. A trigger or an exit time marks a single moment.
    const bool one_shot = transition.has_exit_time ||
                          std::any_of(transition.conditions.begin(), transition.conditions.end(),
                                      [](const Condition& c) { return c.op == ConditionOp::Set; });
    if (reader.failures() == before && transition.to_self && !one_shot) {
      reader.Fail(Join(path, "to_self"), "needs a trigger condition or an exit_time, or the state restarts every frame");
    }
    // With conditions present the exit time is not the sole cause of leaving, so the check for
    // missed events does not apply.
    if (reader.failures() == before && transition.has_exit_time && transition.conditions.empty()) {
      for (const int s : sources) CheckUnconditionalExit(reader, Join(path, "exit_time"), set.states[s], transition);
    }
    if (reader.failures() != before) continue;
    if (from_any) {
      set.any_state.push_back(transition);
    } else {
      // Each source gets its own copy, so "from": ["a", "b"] becomes two transitions. Within a
      // state they keep the file's order.
      for (int s : sources) set.from_state[static_cast<std::size_t>(s)].push_back(transition);
    }
  }
}

}  // namespace

// False means that something in the file failed, not that nothing was loaded: clips that passed
// are in the library all the same.
bool AnimationLibrary::LoadClipsFromText(std::string_view text, const std::string& file_label) {
  Reader reader(file_label, errors_);
  const auto root = Parse(text, reader);
  if (!root) return false;
  if (!reader.Object(*root, "")) return false;
  reader.OnlyKeys(*root, "", {"clips"});
  const json* clips = reader.Array(*root, "", "clips", true);
  if (!clips) return false;
  for (std::size_t i = 0; i < clips->size(); ++i) {
    const std::string path = At("clips", i);
    auto clip = ReadClip(reader, (*clips)[i], path);
    if (!clip) continue;
    // The clip loaded first keeps the name, across files as well; the later one is reported and
    // dropped.
    if (clips_.count(clip->name) != 0) {
      reader.Fail(Join(path, "name"), "clip " + Named(clip->name) + " is already loaded");
      continue;
    }
    // Copied out first because the clip is moved from in the same call, and the order in which
    // arguments are evaluated is not fixed.
    std::string name = clip->name;
    clips_.emplace(std::move(name), std::make_shared<const AnimationClip>(std::move(*clip)));
  }
  return reader.failures() == 0;
}

// Unlike clips, a set is taken whole or not at all. Reading goes on after most faults just to
// report them together.
bool AnimationLibrary::LoadSetFromText(std::string_view text, const std::string& file_label) {
  Reader reader(file_label, errors_);
  const auto root = Parse(text, reader);
  if (!root) return false;
  if (!reader.Object(*root, "")) return false;
  const json& node = *root;
  reader.OnlyKeys(node, "", {"name", "parameters", "states", "default_state", "enter_blend", "transitions"});

  auto set = std::make_shared<AnimationSet>();
  if (auto name = reader.String(node, "", "name", true)) {
    set->name = *name;
    // The rest is still read and checked after this, but the failure keeps the set already stored
    // from being replaced.
    if (sets_.count(*name) != 0) reader.Fail("name", "set " + Named(*name) + " is already loaded");
  }
  if (auto blend = reader.Number(node, "", "enter_blend", false)) {
    if (*blend < 0.0f) reader.Fail("enter_blend", "must not be negative");
    set->enter_blend = std::max(*blend, 0.0f);
  }
  BrokenNames broken_parameters, broken_states;
  ReadParameters(reader, node, *set, broken_parameters);

  const json* states = reader.Array(node, "", "states", true);
  // Without a list of states any state name may be a right one, so default_state and the
  // transitions do not add a message for each.
  if (!states) broken_states.unnamed = true;
  if (states) {
    if (states->empty()) reader.Fail("states", "lists no states");
    for (std::size_t i = 0; i < states->size(); ++i) {
      const std::string path = At("states", i);
      const json& s = (*states)[i];
      const auto declared = ReadDeclaration(reader, s, path, {"name", "clip", "speed"}, "clip", broken_states);
      // Read before the declaration is judged, so a bad speed is reported even if the name or clip
      // is missing too. An entry that is no object was already reported and cannot be read by key.
      const auto speed = s.is_object() ? reader.Number(s, path, "speed", false) : std::nullopt;
      if (!declared) continue;
      const std::string& name = declared->name;
      AnimState state;
      state.name = name;
      if (set->FindState(name) >= 0) {
        reader.Fail(Join(path, "name"), "state " + Named(name) + " is declared twice");
        continue;
      }
      // The state shares ownership of the clip, and the clip must be in the library by now;
      // loading it later does not mend the set.
      state.clip = FindClip(declared->what);
      if (!state.clip) {
        reader.Fail(Join(path, "clip"), "clip " + Named(declared->what) + " is not loaded");
        // Noted by name, so transitions to this state count as failures without repeating the
        // missing clip.
        broken_states.names.insert(name);
        continue;
      }
      if (speed) {
        if (*speed < 0.0f) reader.Fail(Join(path, "speed"), "must not be negative");
        state.speed = std::max(*speed, 0.0f);
      }
      set->states.push_back(std::move(state));
    }
  }
  // One list of transitions per state, under the same index. It must come after the last state is
  // added and before ReadTransitions writes into it.
  set->from_state.resize(set->states.size());
  if (auto initial = reader.String(node, "", "default_state", true)) {
    // The String call above reports a missing or wrongly typed field; only a usable name gets as
    // far as this lookup.
    set->default_state = StateField(reader, node["default_state"], "default_state", *set, broken_states);
    // Keeps the index from being negative; the lookup's failure still leaves the set out.
    if (set->default_state < 0) set->default_state = 0;
  }
  ReadTransitions(reader, node, *set, broken_states, broken_parameters);
  // The states' indexes are the file's only while every state was read.
  if (reader.failures() == 0) CheckStateSpeeds(reader, *set);

  // A half-valid state machine would play something nobody authored: the whole set is left out.
  if (reader.failures() != 0 || set->states.empty()) return false;
  // Copied before the pointer is moved away. From here on the set is handed out as const, so all
  // changes to it must be made above.
  std::string name = set->name;
  sets_.emplace(std::move(name), std::move(set));
  return true;
}

bool AnimationLibrary::LoadClipFile(const std::filesystem::path& file) {
  std::string text;
  if (!ReadFile(file, text, errors_)) return false;
  return LoadClipsFromText(text, file.string());
}

bool AnimationLibrary::LoadSetFile(const std::filesystem::path& file) {
  std::string text;
  if (!ReadFile(file, text, errors_)) return false;
  return LoadSetFromText(text, file.string());
}

// The result is true only if every file loaded without a fault. On false the good clips and sets
// are still usable, and the error list tells what was left out.
bool AnimationLibrary::LoadDirectory(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    Reader(dir.string(), errors_).Fail("", "is not a directory");
    return false;
  }
  bool ok = true;
  // Every clip file comes before any set, since states look up their clips at once. The load
  // stands left of && so that it runs even after an earlier file has failed.
  for (const auto& file : JsonFilesIn(dir)) ok = LoadClipFile(file) && ok;
  for (const auto& file : JsonFilesIn(dir / "sets")) ok = LoadSetFile(file) && ok;
  return ok;
}

// Null for an unknown name. The result shares ownership, so a clip in use stays alive without the
// library.
std::shared_ptr<const AnimationClip> AnimationLibrary::FindClip(std::string_view name) const {
  const auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

// Null also for a set that was read but refused, since such a set is not stored.
std::shared_ptr<const AnimationSet> AnimationLibrary::FindSet(std::string_view name) const {
  const auto it = sets_.find(name);
  return it == sets_.end() ? nullptr : it->second;
}

std::vector<std::string> AnimationLibrary::clip_names() const {
  std::vector<std::string> names;
  for (const auto& [name, clip] : clips_) names.push_back(name);
  return names;
}

std::vector<std::string> AnimationLibrary::set_names() const {
  std::vector<std::string> names;
  for (const auto& [name, set] : sets_) names.push_back(name);
  return names;
}

}  // namespace engine
