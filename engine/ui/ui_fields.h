#pragma once
// Typed, checked reads of one layout element's fields, through the engine's one field reader
// (engine/core/field_reader.h). Each read names the field in its error and quotes the value as written; a field
// the element's readers never ask for is an unknown field, so the list of what a type takes is the code that
// reads it.
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/color.h"
#include "engine/core/field_reader.h"

namespace engine {

// A field naming another element by id, checked once the whole file is read.
struct UiReference {
  std::string from;                   // the naming element, as errors name it
  std::string field;                  // its field
  std::string id;                     // the id named
  const char* wanted_type = nullptr;  // the type the named element must have, or null for any
  const char* claim = nullptr;        // at most one element may make this claim on the named one, or null
};

class UiFields {
 public:
  // `prefix` names nested objects in errors ("canvas_group."); references are collected into `references`.
  UiFields(const nlohmann::json& object, std::string source, std::string where, std::vector<UiReference>& references,
           std::string prefix = {});

  const std::string& where() const { return sink_->where; }
  void set_where(std::string where) { sink_->where = std::move(where); }

  // Each of these also says the element may have the field. Absent fields read as nothing.
  bool Has(std::string_view key);
  const nlohmann::json* Raw(std::string_view key);
  std::optional<bool> Bool(std::string_view key);
  // Finite and within what a float holds, or within lo..hi.
  std::optional<float> Number(std::string_view key);
  std::optional<float> Number(std::string_view key, float lo, float hi);
  std::optional<int> Int(std::string_view key, int lo, int hi);
  std::optional<std::string> String(std::string_view key);
  std::optional<glm::vec2> Vec2(std::string_view key);
  // Exactly `count` numbers, none below `lo`.
  std::optional<std::vector<float>> Numbers(std::string_view key, std::size_t count, float lo, const char* shape);
  std::optional<Color> Colour(std::string_view key);
  // One of the names; `expected` lists them for the error.
  template <typename T>
  std::optional<T> Choice(std::string_view key, const std::map<std::string, T, std::less<>>& names,
                          const char* expected) {
    const nlohmann::json* v = Raw(key);
    if (!v) return std::nullopt;
    if (v->is_string()) {
      if (const auto it = names.find(v->get_ref<const std::string&>()); it != names.end()) return it->second;
    }
    Fail(key, std::string("must be ") + expected + ", not " + Shown(*v));
  }
  // An id of another element in the file (checked later against `wanted_type` and `claim`).
  std::optional<std::string> Reference(std::string_view key, const char* wanted_type = nullptr,
                                       const char* claim = nullptr);
  // A nested object whose fields are named "key.field".
  std::optional<UiFields> Object(std::string_view key);

  // A field nobody asked for is refused: a typo would otherwise be ignored without a word.
  void RejectUnasked(std::string_view type) const;

  [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;
  [[noreturn]] void Fail(const std::string& problem) const;
  static std::string Shown(const nlohmann::json& value);

 private:
  // Throws each fault as a UiLayoutError. Held apart from the UiFields, so that a copy returned by value still
  // reaches it.
  struct Sink : FieldFaults {
    std::string source;
    std::string where;
    Sink(std::string s, std::string w) : source(std::move(s)), where(std::move(w)) {}
    void Fault(const std::string& field, const std::string& problem) override { Throw(field, problem); }
    [[noreturn]] void Throw(const std::string& field, const std::string& problem) const;
  };

  std::shared_ptr<Sink> sink_;
  std::vector<UiReference>& references_;
  FieldReader reader_;
};

}  // namespace engine
