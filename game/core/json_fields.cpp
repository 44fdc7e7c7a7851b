/*
 * Loads JSON files and checks each field as it is read, so the first fault ends the load with an
 * exception. Type and range checks run in the engine's reader, which takes its phrases from
 * GameDataWording and reports to the Sink. Checks made here, on colours, nested objects and list
 * positions, go through Fail instead; both routes end in Sink::Throw, which builds the message.
 * Readers for nested objects share their parent's Sink and differ only in a longer prefix.
 */
#include "game/core/json_fields.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/data_json.h"

using engine::ShownText;
using engine::ShownValue;

nlohmann::json ReadJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path + ": cannot open the file");
  std::ostringstream text;
  // An empty file inserts no characters, which sets failbit on text but not on in, so the parser
  // is handed an empty string.
  text << in.rdbuf();
  if (in.bad()) throw DataError(path + ": cannot read the file");
  engine::JsonFault fault;
  auto root = engine::ParseDataJson(text.str(), fault);
  if (!root) {
    throw DataError(path + ": " + (fault.path.empty() ? "" : "field \"" + fault.path + "\": ") + fault.message);
  }
  // The move is needed because *root is not a plain local name: returning it as it stands would
  // copy the whole tree.
  return std::move(*root);
}

namespace {

// The game data's words for a fault.
std::string GameDataWording(engine::FieldFault fault, const nlohmann::json* value, double lo, double hi) {
  const std::string shown = value ? ShownValue(*value) : std::string();
  switch (fault) {
    case engine::FieldFault::Missing: return "missing";
    case engine::FieldFault::Unknown: return "unknown field";
    case engine::FieldFault::NotObject: return "expected an object, found " + shown;
    case engine::FieldFault::NotArray: return "expected a list, found " + shown;
    case engine::FieldFault::NotBool: return "expected true or false, found " + shown;
    case engine::FieldFault::NotText:
    case engine::FieldFault::NotNonEmptyText: return "expected text, found " + shown;
    case engine::FieldFault::EmptyText: return "empty text";
    case engine::FieldFault::NotNumber: return "expected a number, found " + shown;
    case engine::FieldFault::NotFloat: return "expected a number a float can hold, found " + shown;
    case engine::FieldFault::NotWhole: return "expected a whole number, found " + shown;
    case engine::FieldFault::OutOfRange:
      // dump() writes the shortest form, 0.0..1.5, where std::to_string would give
      // 0.000000..1.500000.
      return shown + " is outside " + nlohmann::json(lo).dump() + ".." + nlohmann::json(hi).dump();
    case engine::FieldFault::OutOfWholeRange:
      // Whole bounds arrive as doubles; the cast drops the fraction so that 1 and 11 print as
      // 1..11.
      return shown + " is outside " + std::to_string(static_cast<std::int64_t>(lo)) + ".." +
             std::to_string(static_cast<std::int64_t>(hi));
  }
  return "is not valid";
}

bool ParseColour(const nlohmann::json& v, engine::Color& out) {
  // The type test must come first, since get_ref throws the JSON library's own exception on a
  // value that is not a string.
  return v.is_string() && engine::Color::FromHex(v.get_ref<const std::string&>(), out);
}

}  // namespace

void JsonFields::Sink::Throw(const std::string& field, const std::string& problem) const {
  throw DataError(file + ": " + where + ": field \"" + field + "\": " + problem);
}

std::string JsonFields::Shown(std::string_view text) { return "\"" + ShownText(text) + "\""; }

JsonFields::JsonFields(const nlohmann::json& object, std::string file, std::string where, std::string prefix)
    : JsonFields(object, std::make_shared<Sink>(std::move(file), std::move(where)), std::move(prefix)) {}

JsonFields::JsonFields(const nlohmann::json& object, std::shared_ptr<Sink> sink, std::string prefix)
    : sink_(std::move(sink)), reader_(object, *sink_, &GameDataWording, std::move(prefix)) {
  if (!object.is_object()) {
    std::string name = reader_.prefix();
    // The prefix "squad[4]." names the object itself here, so its last dot goes and the message
    // says "squad[4]". At the top level the prefix is empty and the field part is left out.
    if (!name.empty() && name.back() == '.') name.pop_back();
    throw DataError(sink_->file + ": " + sink_->where + (name.empty() ? "" : ": field \"" + name + "\"") +
                    ": expected an object, found " + ShownValue(object));
  }
}

void JsonFields::Fail(std::string_view field, const std::string& problem) const {
  // Callers pass the name relative to this object: "age" under "squad[4]." is reported as
  // "squad[4].age".
  sink_->Throw(reader_.prefix() + std::string(field), problem);
}

bool JsonFields::Has(std::string_view field) const { return reader_.Has(field); }

void JsonFields::RejectUnknown() const { reader_.RejectUnasked(); }

const nlohmann::json& JsonFields::Get(std::string_view field) const {
  // The dereference relies on Required: an absent field is reported as a fault, and Sink::Fault
  // throws instead of returning.
  return *reader_.Raw(field, engine::Need::Required);
}

int JsonFields::Int(std::string_view field, int min, int max) const {
  return *reader_.Int(field, min, max, engine::Need::Required);
}

double JsonFields::Number(std::string_view field, double min, double max) const {
  return *reader_.Number(field, min, max, engine::Need::Required);
}

bool JsonFields::Bool(std::string_view field) const { return *reader_.Bool(field, engine::Need::Required); }

std::string JsonFields::String(std::string_view field) const {
  return *reader_.NonEmptyString(field, engine::Need::Required);
}

engine::Color JsonFields::Colour(std::string_view field) const {
  const auto& v = Get(field);
  engine::Color c;
  if (!ParseColour(v, c)) Fail(field, "bad colour " + ShownValue(v) + " (expected #RRGGBB or #RRGGBBAA)");
  return c;
}

const nlohmann::json& JsonFields::Array(std::string_view field) const {
  return *reader_.Array(field, engine::Need::Required);
}

JsonFields JsonFields::Object(std::string_view field) const {
  const auto& v = Get(field);
  if (!v.is_object()) Fail(field, "expected an object, found " + ShownValue(v));
  return JsonFields(v, sink_, reader_.prefix() + std::string(field) + ".");
}

std::string JsonFields::ItemName(std::string_view field, std::size_t i) const {
  // Leaves the prefix out because Fail and Element add it themselves; adding it here would double
  // it.
  return std::string(field) + "[" + std::to_string(i) + "]";
}

JsonFields JsonFields::Element(std::string_view field, std::size_t i) const {
  const auto& list = Array(field);
  const std::string name = ItemName(field, i);
  // Must precede list[i], which does no bounds check on a const list. With four entries, index 4
  // is reported as "squad[4]" missing.
  if (i >= list.size()) Fail(name, "missing");
  if (!list[i].is_object()) Fail(name, "expected an object, found " + ShownValue(list[i]));
  return JsonFields(list[i], sink_, reader_.prefix() + name + ".");
}

engine::Color JsonFields::ColourAt(std::string_view field, std::size_t i) const {
  const auto& list = Array(field);
  const std::string name = ItemName(field, i);
  if (i >= list.size()) Fail(name, "missing");
  engine::Color c;
  if (!ParseColour(list[i], c)) Fail(name, "bad colour " + ShownValue(list[i]) + " (expected #RRGGBB or #RRGGBBAA)");
  return c;
}
