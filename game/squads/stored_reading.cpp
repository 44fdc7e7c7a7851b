/*
 * Reads numbers from the key-value store and brings them into a range or a set of meanings the
 * caller can use. A corrected value is logged through one shared set of lines already said, so
 * repeated reads stay quiet, and the store itself is not changed.
 */
#include "game/squads/stored_reading.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"

namespace StoredReading {

namespace {

// Said once a run for each key and value: a screen that reads its key every time it opens must not fill the
// log with the same line.
bool FirstTime(std::string line) {
  static std::set<std::string> said;
  // insert reports true just for a new line, so the same key with another bad value is logged
  // again.
  return said.insert(std::move(line)).second;
}

template <typename T>
void Report(std::string_view what, T value, T lo, T hi, T used) {
  std::ostringstream line;
  line << "stored \"" << what << "\" is " << value << ", outside " << lo << " to " << hi << "; read as " << used;
  if (FirstTime(line.str())) engine::Log::Warning(line.str());
}

}  // namespace

void SaidOnce(const std::string& line) {
  if (FirstTime(line)) engine::Log::Warning(line);
}

std::int32_t Nearest(std::string_view what, std::int32_t value, std::int32_t lo, std::int32_t hi) {
  // An empty list gives lo 0 and hi -1; the range then becomes 0 to 0 and the result is 0.
  // std::clamp requires that hi is not below lo.
  if (hi < lo) hi = lo;
  const std::int32_t used = std::clamp(value, lo, hi);
  if (used != value) Report(what, value, lo, hi, used);
  return used;
}

std::int32_t IntInRange(std::string_view key, std::int32_t fallback, std::int32_t lo, std::int32_t hi) {
  return Nearest(key, engine::KeyValueStore::Instance().GetInt(key, fallback), lo, hi);
}

std::int32_t OneOf(std::string_view key, std::int32_t fallback, std::initializer_list<std::int32_t> meanings) {
  const std::int32_t value = engine::KeyValueStore::Instance().GetInt(key, fallback);
  if (std::find(meanings.begin(), meanings.end(), value) != meanings.end()) return value;
  std::ostringstream line;
  line << "stored \"" << key << "\" is " << value << ", none of";
  for (const std::int32_t m : meanings) line << " " << m;
  line << "; read as " << fallback;
  if (FirstTime(line.str())) engine::Log::Warning(line.str());
  // The fallback is returned without being checked against the meanings.
  return fallback;
}

float FloatInRange(std::string_view key, float fallback, float lo, float hi) {
  const float value = engine::KeyValueStore::Instance().GetFloat(key, fallback);
  // This comes before the clamp because comparisons with NaN are false: std::clamp would hand it
  // back unchanged.
  if (std::isnan(value)) {
    const std::string line = "stored \"" + std::string(key) + "\" is not a number; read as " + std::to_string(fallback);
    if (FirstTime(line)) engine::Log::Warning(line);
    return fallback;
  }
  const float used = std::clamp(value, lo, hi);
  if (used != value) Report(key, value, lo, hi, used);
  return used;
}

}  // namespace StoredReading
