/*
 * Reads a data file into a JSON tree and hands out its fields checked for presence, type and
 * range. Each typed read goes through Get, which notes the name in asked_ and fails if the field
 * is absent; RejectUnknown later compares the object's keys with that set, so it belongs after the
 * last read. Failed checks end in a DataError, so a returned value has passed them.
 */
#include "game/core/json_fields.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/data_json.h"

using engine::ShownText;
using engine::ShownValue;

// An empty file passes both stream checks and reaches the parser as empty text.
nlohmann::json ReadJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path + ": cannot open the file");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw DataError(path + ": cannot read the file");
  engine::JsonFault fault;
  auto root = engine::ParseDataJson(text.str(), fault);
  if (!root) {
    throw DataError(path + ": " + (fault.path.empty() ? "" : "field \"" + fault.path + "\": ") + fault.message);
  }
  // The move is spelt out because *root is not a plain local: without it the whole tree would be
  // copied.
  return std::move(*root);
}

std::string JsonFields::Shown(std::string_view text) { return "\"" + ShownText(text) + "\""; }

// The object is held by reference, so the parsed tree must outlive this reader and those made from
// it.
JsonFields::JsonFields(const nlohmann::json& object, std::string file, std::string where, std::string prefix)
    : object_(object), file_(std::move(file)), where_(std::move(where)), prefix_(std::move(prefix)) {
  if (!object_.is_object()) {
    // A prefix ends in a dot, ready for a field name; here the object itself is at fault, so
    // "squad[4]." is reported as "squad[4]".
    std::string name = prefix_;
    if (!name.empty() && name.back() == '.') name.pop_back();
    throw DataError(file_ + ": " + where_ + (name.empty() ? "" : ": field \"" + name + "\"") +
                    ": expected an object, found " + ShownValue(object_));
  }
}

void JsonFields::Fail(std::string_view field, const std::string& problem) const {
  throw DataError(file_ + ": " + where_ + ": field \"" + prefix_ + std::string(field) + "\": " + problem);
}

// Asking counts as a read even when the answer is no, so an optional field tested here is not
// rejected later.
bool JsonFields::Has(std::string_view field) const {
  asked_.emplace(field);
  return object_.contains(field);
}

// Looks at this object's own keys only. A reader from Object or Element starts with an empty
// asked_ and needs its own call.
void JsonFields::RejectUnknown() const {
  for (const auto& [key, value] : object_.items()) {
    if (!asked_.count(key)) Fail(ShownText(key), "unknown field");
  }
}

const nlohmann::json& JsonFields::Get(std::string_view field) const {
  asked_.emplace(field);
  const auto it = object_.find(field);
  if (it == object_.end()) Fail(field, "missing");
  return *it;
}

int JsonFields::Int(std::string_view field, int min, int max) const {
  const auto& v = Get(field);
  if (!v.is_number_integer()) Fail(field, "expected a whole number, found " + ShownValue(v));
  // Judged as written: 18446744073709551615 is not -1, 4294967297 is not 1.
  if (!engine::IsWholeNumberWithin(v, min, max)) {
    Fail(field, ShownValue(v) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
  }
  // The range check has already placed the value within int, so the narrowing cannot change it.
  return static_cast<int>(v.get<std::int64_t>());
}

double JsonFields::Number(std::string_view field, double min, double max) const {
  const auto& v = Get(field);
  if (!v.is_number()) Fail(field, "expected a number, found " + ShownValue(v));
  const double n = v.get<double>();
  // The finite test is needed because a NaN makes both comparisons false and would pass as in
  // range.
  if (!std::isfinite(n) || n < min || n > max) {
    Fail(field, ShownValue(v) + " is outside " + nlohmann::json(min).dump() + ".." + nlohmann::json(max).dump());
  }
  return n;
}

bool JsonFields::Bool(std::string_view field) const {
  const auto& v = Get(field);
  if (!v.is_boolean()) Fail(field, "expected true or false, found " + ShownValue(v));
  return v.get<bool>();
}

std::string JsonFields::String(std::string_view field) const {
  const auto& v = Get(field);
  if (!v.is_string()) Fail(field, "expected text, found " + ShownValue(v));
  auto s = v.get<std::string>();
  if (s.empty()) Fail(field, "empty text");
  return s;
}

namespace {
// The type test must come first: get_ref throws the library's own exception on a non-string, which
// would bypass the DataError message.
bool ParseColour(const nlohmann::json& v, engine::Color& out) {
  return v.is_string() && engine::Color::FromHex(v.get_ref<const std::string&>(), out);
}
}  // namespace

engine::Color JsonFields::Colour(std::string_view field) const {
  const auto& v = Get(field);
  engine::Color c;
  if (!ParseColour(v, c)) Fail(field, "bad colour " + ShownValue(v) + " (expected #RRGGBB or #RRGGBBAA)");
  return c;
}

const nlohmann::json& JsonFields::Array(std::string_view field) const {
  const auto& v = Get(field);
  if (!v.is_array()) Fail(field, "expected a list, found " + ShownValue(v));
  return v;
}

// The prefix grows by one step per level, so a field "b" inside "a" is reported as "a.b".
JsonFields JsonFields::Object(std::string_view field) const {
  const auto& v = Get(field);
  if (!v.is_object()) Fail(field, "expected an object, found " + ShownValue(v));
  return JsonFields(v, file_, where_, prefix_ + std::string(field) + ".");
}

// Both index and type are checked before the element is used; an index equal to the list's size is
// reported as missing, under a name such as "squad[11]".
JsonFields JsonFields::Element(std::string_view field, std::size_t i) const {
  const auto& list = Array(field);
  const std::string name = std::string(field) + "[" + std::to_string(i) + "]";
  if (i >= list.size()) Fail(name, "missing");
  if (!list[i].is_object()) Fail(name, "expected an object, found " + ShownValue(list[i]));
  return JsonFields(list[i], file_, where_, prefix_ + name + ".");
}

engine::Color JsonFields::ColourAt(std::string_view field, std::size_t i) const {
  const auto& list = Array(field);
  const std::string name = std::string(field) + "[" + std::to_string(i) + "]";
  if (i >= list.size()) Fail(name, "missing");
  engine::Color c;
  if (!ParseColour(list[i], c)) Fail(name, "bad colour " + ShownValue(list[i]) + " (expected #RRGGBB or #RRGGBBAA)");
  return c;
}
