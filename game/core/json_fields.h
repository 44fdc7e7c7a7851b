#pragma once
// Typed reads from game data files. Every fault becomes a DataError whose message reads
//   <file>: <where>: field "<name>": <what is wrong>
// so the loaders only say what they expect. A value is quoted as written, cut to a readable length; a whole
// number is checked against its range as written (never wrapped into it).
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/color.h"
#include "game/core/data_error.h"

// The whole file as JSON; a missing file, broken JSON, a key given twice in one object (which would silently keep
// the last) or nesting past engine::kMaxJsonDepth is a DataError naming the file and, where it can, the field.
nlohmann::json ReadJsonFile(const std::string& path);

class JsonFields {
 public:
  // where: the entry being read ("team 3 \"Kestrel Isles\""); prefix: the path of this object inside it
  // ("squad[4].") so nested fields are named in full.
  JsonFields(const nlohmann::json& object, std::string file, std::string where, std::string prefix = {});

  // The object itself must be a JSON object; checked on construction. Every read below also marks the field
  // as one the loader knows, for RejectUnknown.
  const nlohmann::json& Get(std::string_view field) const;  // present, any type
  bool Has(std::string_view field) const;
  int Int(std::string_view field, int min, int max) const;
  double Number(std::string_view field, double min, double max) const;
  bool Bool(std::string_view field) const;
  std::string String(std::string_view field) const;  // non-empty
  engine::Color Colour(std::string_view field) const;
  const nlohmann::json& Array(std::string_view field) const;
  JsonFields Object(std::string_view field) const;
  // A nested object reached through an array element: element i of field.
  JsonFields Element(std::string_view field, std::size_t i) const;
  engine::Color ColourAt(std::string_view field, std::size_t i) const;

  template <typename E>
  E Enum(std::string_view field, const char* what) const {
    const std::string text = String(field);
    E value{};
    if (!ParseEnum(text, value)) Fail(field, "unknown " + std::string(what) + " " + Shown(text));
    return value;
  }

  // A field no read asked for is an error: a misspelt optional field ("shirtNumbr") would otherwise be
  // dropped without a word and its default used. Call once the object is read.
  void RejectUnknown() const;

  [[noreturn]] void Fail(std::string_view field, const std::string& problem) const;
  // Text from the file for a message: quoted, cut to a readable length.
  static std::string Shown(std::string_view text);
  const std::string& file() const { return file_; }
  const std::string& where() const { return where_; }

 private:
  const nlohmann::json& object_;
  std::string file_;
  std::string where_;
  std::string prefix_;
  mutable std::set<std::string, std::less<>> asked_;
};
