#include "game/core/json_fields.h"

#include <cmath>
#include <fstream>

nlohmann::json ReadJsonFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw DataError(path + ": cannot open the file");
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    throw DataError(path + ": not valid JSON: " + e.what());
  }
}

namespace {
const char* TypeName(const nlohmann::json& v) { return v.type_name(); }
}  // namespace

JsonFields::JsonFields(const nlohmann::json& object, std::string file, std::string where, std::string prefix)
    : object_(object), file_(std::move(file)), where_(std::move(where)), prefix_(std::move(prefix)) {
  if (!object_.is_object()) {
    std::string name = prefix_;
    if (!name.empty() && name.back() == '.') name.pop_back();
    throw DataError(file_ + ": " + where_ + (name.empty() ? "" : ": field \"" + name + "\"") +
                    ": expected an object, found " + TypeName(object_));
  }
}

void JsonFields::Fail(std::string_view field, const std::string& problem) const {
  throw DataError(file_ + ": " + where_ + ": field \"" + prefix_ + std::string(field) + "\": " + problem);
}

bool JsonFields::Has(std::string_view field) const { return object_.contains(field); }

const nlohmann::json& JsonFields::Get(std::string_view field) const {
  const auto it = object_.find(field);
  if (it == object_.end()) Fail(field, "missing");
  return *it;
}

int JsonFields::Int(std::string_view field, int min, int max) const {
  const auto& v = Get(field);
  if (!v.is_number_integer()) Fail(field, std::string("expected a whole number, found ") + TypeName(v));
  const auto n = v.get<long long>();
  if (n < min || n > max) {
    Fail(field, std::to_string(n) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
  }
  return static_cast<int>(n);
}

double JsonFields::Number(std::string_view field, double min, double max) const {
  const auto& v = Get(field);
  if (!v.is_number()) Fail(field, std::string("expected a number, found ") + TypeName(v));
  const double n = v.get<double>();
  if (!std::isfinite(n) || n < min || n > max) {
    Fail(field, nlohmann::json(n).dump() + " is outside " + nlohmann::json(min).dump() + ".." +
                    nlohmann::json(max).dump());
  }
  return n;
}

bool JsonFields::Bool(std::string_view field) const {
  const auto& v = Get(field);
  if (!v.is_boolean()) Fail(field, std::string("expected true or false, found ") + TypeName(v));
  return v.get<bool>();
}

std::string JsonFields::String(std::string_view field) const {
  const auto& v = Get(field);
  if (!v.is_string()) Fail(field, std::string("expected text, found ") + TypeName(v));
  auto s = v.get<std::string>();
  if (s.empty()) Fail(field, "empty text");
  return s;
}

namespace {
bool ParseColour(const nlohmann::json& v, engine::Color& out) {
  return v.is_string() && engine::Color::FromHex(v.get_ref<const std::string&>(), out);
}
std::string Shown(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }
}  // namespace

engine::Color JsonFields::Colour(std::string_view field) const {
  const auto& v = Get(field);
  engine::Color c;
  if (!ParseColour(v, c)) Fail(field, "bad colour \"" + Shown(v) + "\" (expected #RRGGBB or #RRGGBBAA)");
  return c;
}

const nlohmann::json& JsonFields::Array(std::string_view field) const {
  const auto& v = Get(field);
  if (!v.is_array()) Fail(field, std::string("expected a list, found ") + TypeName(v));
  return v;
}

JsonFields JsonFields::Object(std::string_view field) const {
  const auto& v = Get(field);
  if (!v.is_object()) Fail(field, std::string("expected an object, found ") + TypeName(v));
  return JsonFields(v, file_, where_, prefix_ + std::string(field) + ".");
}

JsonFields JsonFields::Element(std::string_view field, std::size_t i) const {
  const auto& list = Array(field);
  const std::string name = std::string(field) + "[" + std::to_string(i) + "]";
  if (i >= list.size()) Fail(name, "missing");
  if (!list[i].is_object()) Fail(name, std::string("expected an object, found ") + TypeName(list[i]));
  return JsonFields(list[i], file_, where_, prefix_ + name + ".");
}

engine::Color JsonFields::ColourAt(std::string_view field, std::size_t i) const {
  const auto& list = Array(field);
  const std::string name = std::string(field) + "[" + std::to_string(i) + "]";
  if (i >= list.size()) Fail(name, "missing");
  engine::Color c;
  if (!ParseColour(list[i], c)) Fail(name, "bad colour \"" + Shown(list[i]) + "\" (expected #RRGGBB or #RRGGBBAA)");
  return c;
}
