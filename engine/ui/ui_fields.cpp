/*
 * Reads the fields of one JSON object as typed optionals: a missing key gives nullopt, and a value
 * of the wrong shape or range throws UiLayoutError with the source, the element and the field.
 * References to other elements are noted in a list rather than resolved. Once a reader has asked
 * for its fields, RejectUnasked refuses the keys nobody asked for.
 */
#include "engine/ui/ui_fields.h"

#include <cfloat>
#include <sstream>

#include "engine/core/data_json.h"
#include "engine/ui/ui_layout.h"

namespace engine {

// The reader is given *sink_, so sink_ must be declared before reader_ in the class. On the heap,
// the sink keeps its address when a UiFields is moved or copied, as when Object returns one.
UiFields::UiFields(const nlohmann::json& object, std::string source, std::string where,
                   std::vector<UiReference>& references, std::string prefix)
    : sink_(std::make_shared<Sink>(std::move(source), std::move(where))),
      references_(references),
      reader_(object, *sink_, &EngineFieldWording, std::move(prefix)) {}

namespace {
// A stream prints 0 as "0", where std::to_string would give "0.000000".
std::string Bound(float bound) {
  std::ostringstream out;
  out << bound;
  return out.str();
}
}  // namespace

// `problem` continues the sentence begun by the field name, so it starts with a verb: "must be
// above 0, not -2".
void UiFields::Sink::Throw(const std::string& field, const std::string& problem) const {
  throw UiLayoutError(source, where, "field '" + field + "' " + problem);
}

std::string UiFields::Shown(const nlohmann::json& value) { return ShownValue(value); }

void UiFields::Fail(std::string_view key, const std::string& problem) const {
  sink_->Throw(reader_.Name(key), problem);
}

// For problems between fields, such as min above max; the text stands as given.
void UiFields::Fail(const std::string& problem) const { throw UiLayoutError(sink_->source, sink_->where, problem); }

const nlohmann::json* UiFields::Raw(std::string_view key) { return reader_.Raw(key); }

bool UiFields::Has(std::string_view key) { return reader_.Has(key); }

std::optional<bool> UiFields::Bool(std::string_view key) { return reader_.Bool(key); }

std::optional<float> UiFields::Number(std::string_view key) { return reader_.Float(key); }

std::optional<float> UiFields::Number(std::string_view key, float lo, float hi) { return reader_.Float(key, lo, hi); }

std::optional<int> UiFields::Int(std::string_view key, int lo, int hi) { return reader_.Int(key, lo, hi); }

std::optional<std::string> UiFields::String(std::string_view key) { return reader_.String(key); }

std::optional<std::vector<float>> UiFields::Numbers(std::string_view key, std::size_t count, float lo,
                                                    const char* shape) {
  const nlohmann::json* v = Raw(key);
  if (!v) return std::nullopt;
  bool ok = v->is_array() && v->size() == count;
  std::vector<float> out;
  // `ok` guards the indexing: a non-array or wrong count never enters the loop. For [4, 4, -1, 0]
  // with lo 0 it stops after the third number, and the partial result is dropped by the throw
  // below.
  for (std::size_t i = 0; ok && i < count; ++i) {
    const nlohmann::json& n = (*v)[i];
    ok = IsFloatNumber(n) && n.get<float>() >= lo;
    if (ok) out.push_back(n.get<float>());
  }
  if (!ok) {
    // -FLT_MAX stands for "no lower bound", so the message leaves that clause out.
    const std::string bound = lo == -FLT_MAX ? std::string() : ", none below " + Bound(lo);
    Fail(key, std::string("must be ") + shape + " numbers" + bound + ", not " + Shown(*v));
  }
  return out;
}

std::optional<glm::vec2> UiFields::Vec2(std::string_view key) {
  const auto v = Numbers(key, 2, -FLT_MAX, "[x, y]");
  if (!v) return std::nullopt;
  return glm::vec2((*v)[0], (*v)[1]);
}

std::optional<Color> UiFields::Colour(std::string_view key) {
  const nlohmann::json* v = Raw(key);
  if (!v) return std::nullopt;
  Color c;
  if (v->is_string() && Color::FromHex(v->get_ref<const std::string&>(), c)) return c;
  if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
    // Alpha starts at 1, so [1, 0, 0] comes out as opaque red.
    float parts[4] = {1, 1, 1, 1};
    bool ok = true;
    for (std::size_t i = 0; ok && i < v->size(); ++i) {
      const nlohmann::json& n = (*v)[i];
      // Compared as double, before narrowing: 1.00000001 would round to 1.0f and pass as a float.
      ok = n.is_number() && n.get<double>() >= 0 && n.get<double>() <= 1;
      if (ok) parts[i] = n.get<float>();
    }
    if (ok) return Color{parts[0], parts[1], parts[2], parts[3]};
  }
  // Also reached by a string that is not a hex colour. Fail throws, so nothing needs returning
  // after it.
  Fail(key, "must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] within 0..1, not " + Shown(*v));
}

std::optional<std::string> UiFields::Reference(std::string_view key, const char* wanted_type, const char* claim) {
  auto id = String(key);
  // Neither the id nor its type is checked here, as the target may come later in the file; the
  // entry keeps what that check needs.
  if (id) references_.push_back(UiReference{where(), reader_.prefix() + std::string(key), *id, wanted_type, claim});
  return id;
}

std::optional<UiFields> UiFields::Object(std::string_view key) {
  const nlohmann::json* v = Raw(key);
  if (!v) return std::nullopt;
  if (!v->is_object()) Fail(key, "must be an object, not " + Shown(*v));
  // The prefix grows with each level, so field "x" inside "a" is reported as "a.x". The result is
  // a reader of its own and needs its own RejectUnasked call.
  return UiFields(*v, sink_->source, sink_->where, references_, reader_.prefix() + std::string(key) + ".");
}

// Call it after the last field has been asked for, or valid keys count as unknown. The first one
// found throws, so one is reported at a time.
void UiFields::RejectUnasked(std::string_view type) const {
  for (const std::string& key : reader_.Unasked()) {
    throw UiLayoutError(sink_->source, sink_->where,
                        "unknown field '" + reader_.Name(key) + "' for a " + std::string(type));
  }
}

}  // namespace engine
