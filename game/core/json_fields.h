#pragma once
// Typed reads from game data files, through the engine's one field reader (engine/core/field_reader.h) in the
// game data's words. Every fault becomes a DataError whose message reads
//   <file>: <where>: field "<name>": <what is wrong>
// so the loaders only say what they expect. A value is quoted as written, cut to a readable length; a whole
// number is checked against its range as written (never wrapped into it).
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/color.h"
#include "engine/core/field_reader.h"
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
  const std::string& file() const { return sink_->file; }
  const std::string& where() const { return sink_->where; }

 private:
  // Throws the first fault as a DataError. Shared by the copies of one reader and its nested ones, so that
  // the field reader's hold on it outlives a JsonFields returned by value.
  struct Sink : engine::FieldFaults {
    std::string file;
    std::string where;
    Sink(std::string f, std::string w) : file(std::move(f)), where(std::move(w)) {}
    void Fault(const std::string& field, const std::string& problem) override { Throw(field, problem); }
    [[noreturn]] void Throw(const std::string& field, const std::string& problem) const;
  };
  JsonFields(const nlohmann::json& object, std::shared_ptr<Sink> sink, std::string prefix);
  std::string ItemName(std::string_view field, std::size_t i) const;

  std::shared_ptr<Sink> sink_;
  mutable engine::FieldReader reader_;
};
