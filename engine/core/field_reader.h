#pragma once
// The one typed reader of a data file's JSON objects: game data, UI layouts and animations all read their
// fields through it. A read looks the field up (and notes it as one the loader knows, for RejectUnasked),
// checks its type and range as written (data_json.h: whole numbers judged as stored, floats that a float
// holds), and hands any fault to the caller's FieldFaults with the field named in full ("squad[4].age").
//
// What differs between the kinds of file is only how a fault is worded and what happens next, so those are the
// two things a caller gives: a FieldWording (the game's data says "expected a number, found "x"", the engine's
// files "must be a number, not "x"") and a FieldFaults, which throws to stop at the first fault or records it
// and returns so that the reader goes on (the read then yields nothing).
//
// Header-only, like data_json.h: the engine's core does not link the JSON library.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/data_json.h"

namespace engine {

enum class FieldFault {
  Missing,          // a required field is absent
  Unknown,          // a field no read asked for
  NotObject,
  NotArray,
  NotBool,
  NotText,          // not a string, where any string will do
  NotNonEmptyText,  // not a string, where a non-empty one is wanted
  EmptyText,
  NotNumber,
  NotFloat,         // a number a float cannot hold (1e300)
  NotWhole,         // not a whole number
  OutOfRange,       // a number outside lo..hi
  OutOfWholeRange   // a whole number outside lo..hi
};

// The words for a fault of `value` (null for Missing and Unknown); lo and hi for the two range faults.
using FieldWording = std::string (*)(FieldFault fault, const nlohmann::json* value, double lo, double hi);

// Where faults go. Fault may throw; if it returns, the read that found the fault yields nothing.
class FieldFaults {
 public:
  virtual ~FieldFaults() = default;
  virtual void Fault(const std::string& field, const std::string& problem) = 0;
};

enum class Need { Optional, Required };

class FieldReader {
 public:
  // `prefix` is the path of this object inside the file ("squad[4]."), so that nested fields are named in full.
  FieldReader(const nlohmann::json& object, FieldFaults& faults, FieldWording wording, std::string prefix = {})
      : object_(&object), faults_(&faults), wording_(wording), prefix_(std::move(prefix)) {}

  // The field as the file writes it, or null when absent (a fault first when it is required).
  const nlohmann::json* Raw(std::string_view key, Need need = Need::Optional) {
    asked_.emplace(key);
    const auto it = object_->find(key);
    if (it != object_->end()) return &*it;
    if (need == Need::Required) Fault(key, FieldFault::Missing, nullptr);
    return nullptr;
  }
  bool Has(std::string_view key) { return Raw(key) != nullptr; }

  std::optional<bool> Bool(std::string_view key, Need need = Need::Optional) {
    const nlohmann::json* v = Raw(key, need);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) return Fault(key, FieldFault::NotBool, v);
    return v->get<bool>();
  }
  std::optional<int> Int(std::string_view key, int lo, int hi, Need need = Need::Optional) {
    const nlohmann::json* v = Raw(key, need);
    if (!v) return std::nullopt;
    if (!v->is_number_integer()) return Fault(key, FieldFault::NotWhole, v);
    if (!IsWholeNumberWithin(*v, lo, hi)) return Fault(key, FieldFault::OutOfWholeRange, v, lo, hi);
    return static_cast<int>(v->get<std::int64_t>());
  }
  // Any finite number within lo..hi, read as a double.
  std::optional<double> Number(std::string_view key, double lo, double hi, Need need = Need::Optional) {
    const nlohmann::json* v = Raw(key, need);
    if (!v) return std::nullopt;
    if (!v->is_number()) return Fault(key, FieldFault::NotNumber, v);
    const double n = v->get<double>();
    if (!std::isfinite(n) || n < lo || n > hi) return Fault(key, FieldFault::OutOfRange, v, lo, hi);
    return n;
  }
  // A number a float holds, within lo..hi when they are given.
  std::optional<float> Float(std::string_view key, Need need = Need::Optional) {
    return Float(key, -FLT_MAX, FLT_MAX, need);
  }
  std::optional<float> Float(std::string_view key, float lo, float hi, Need need = Need::Optional) {
    const nlohmann::json* v = Raw(key, need);
    if (!v) return std::nullopt;
    if (!v->is_number()) return Fault(key, FieldFault::NotNumber, v);
    if (!IsFloatNumber(*v)) return Fault(key, FieldFault::NotFloat, v);
    const float n = v->get<float>();
    if (n < lo || n > hi) return Fault(key, FieldFault::OutOfRange, v, lo, hi);
    return n;
  }
  std::optional<std::string> String(std::string_view key, Need need = Need::Optional) {
    const nlohmann::json* v = Raw(key, need);
    if (!v) return std::nullopt;
    if (!v->is_string()) return Fault(key, FieldFault::NotText, v);
    return v->get<std::string>();
  }
  std::optional<std::string> NonEmptyString(std::string_view key, Need need = Need::Optional) {
    const nlohmann::json* v = Raw(key, need);
    if (!v) return std::nullopt;
    if (!v->is_string()) return Fault(key, FieldFault::NotNonEmptyText, v);
    if (v->get_ref<const std::string&>().empty()) return Fault(key, FieldFault::EmptyText, v);
    return v->get<std::string>();
  }
  const nlohmann::json* Array(std::string_view key, Need need = Need::Optional) {
    const nlohmann::json* v = Raw(key, need);
    if (v && !v->is_array()) {
      Fault(key, FieldFault::NotArray, v);
      return nullptr;
    }
    return v;
  }
  // A nested object, its fields named "key.field".
  std::optional<FieldReader> Object(std::string_view key, Need need = Need::Optional) {
    const nlohmann::json* v = Raw(key, need);
    if (!v) return std::nullopt;
    if (!v->is_object()) return Fault(key, FieldFault::NotObject, v);
    return FieldReader(*v, *faults_, wording_, prefix_ + std::string(key) + ".");
  }

  // The fields present that no read asked for, in the file's order.
  std::vector<std::string> Unasked() const {
    std::vector<std::string> out;
    for (const auto& [key, value] : object_->items()) {
      if (!asked_.count(key)) out.push_back(key);
    }
    return out;
  }
  // A field no read asked for is refused: a misspelt optional field would otherwise be dropped without a word.
  void RejectUnasked() {
    for (const std::string& key : Unasked()) Fault(key, FieldFault::Unknown, nullptr);
  }
  // The same for a loader that lists what an object may hold instead of asking for each field.
  void OnlyKeys(std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, value] : object_->items()) {
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) Fault(key, FieldFault::Unknown, nullptr);
    }
  }

  // The field's full name, a key from the file cut to a readable length.
  std::string Name(std::string_view key) const { return prefix_ + ShownText(key); }
  // A fault the caller found itself (a value out of a list, a reference to nothing).
  void Fail(std::string_view key, const std::string& problem) { faults_->Fault(Name(key), problem); }
  FieldFaults& faults() const { return *faults_; }
  FieldWording wording() const { return wording_; }
  const std::string& prefix() const { return prefix_; }
  const nlohmann::json& object() const { return *object_; }

 private:
  std::nullopt_t Fault(std::string_view key, FieldFault fault, const nlohmann::json* value, double lo = 0,
                       double hi = 0) {
    faults_->Fault(Name(key), wording_(fault, value, lo, hi));
    return std::nullopt;
  }

  const nlohmann::json* object_;
  FieldFaults* faults_;
  FieldWording wording_;
  std::string prefix_;
  std::set<std::string, std::less<>> asked_;
};

// The engine's own files word their faults so: "must be a number, not "x"", "is missing".
inline std::string EngineFieldWording(FieldFault fault, const nlohmann::json* value, double lo, double hi) {
  const std::string shown = value ? ShownValue(*value) : std::string();
  switch (fault) {
    case FieldFault::Missing: return "is missing";
    case FieldFault::Unknown: return "unknown field";
    case FieldFault::NotObject: return "must be an object, not " + shown;
    case FieldFault::NotArray: return "must be an array, not " + shown;
    case FieldFault::NotBool: return "must be true or false, not " + shown;
    case FieldFault::NotText: return "must be a string, not " + shown;
    case FieldFault::NotNonEmptyText:
    case FieldFault::EmptyText: return "must be a non-empty string, not " + shown;
    case FieldFault::NotNumber: return "must be a number, not " + shown;
    case FieldFault::NotFloat: return "must be a number a float can hold, not " + shown;
    case FieldFault::NotWhole: return "must be a whole number, not " + shown;
    case FieldFault::OutOfRange: {
      std::ostringstream range;
      range << static_cast<float>(lo) << ".." << static_cast<float>(hi);
      return "must be within " + range.str() + ", not " + shown;
    }
    case FieldFault::OutOfWholeRange:
      return "must be within " + std::to_string(static_cast<std::int64_t>(lo)) + ".." +
             std::to_string(static_cast<std::int64_t>(hi)) + ", not " + shown;
  }
  return "is not valid";
}

}  // namespace engine
