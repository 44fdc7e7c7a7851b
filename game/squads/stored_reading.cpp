/*
 * Brings stored numbers into a range the caller can index with, and logs a warning whenever the
 * value had to change. Ints pass through Nearest, while floats are clamped separately because
 * not-a-number must be dealt with first.
 */
#include "game/squads/stored_reading.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"

namespace StoredReading {

namespace {

template <typename T>
void Report(std::string_view what, T value, T lo, T hi, T used) {
  std::ostringstream line;
  line << "stored \"" << what << "\" is " << value << ", outside " << lo << " to " << hi << "; read as " << used;
  engine::Log::Warning(line.str());
}

}  // namespace

std::int32_t Nearest(std::string_view what, std::int32_t value, std::int32_t lo, std::int32_t hi) {
  // An inverted range, such as 0 to -1 for the last index of an empty list, collapses to lo,
  // because std::clamp is undefined when hi is below lo.
  if (hi < lo) hi = lo;
  const std::int32_t used = std::clamp(value, lo, hi);
  if (used != value) Report(what, value, lo, hi, used);
  return used;
}

std::int32_t IntInRange(std::string_view key, std::int32_t fallback, std::int32_t lo, std::int32_t hi) {
  return Nearest(key, engine::KeyValueStore::Instance().GetInt(key, fallback), lo, hi);
}

float FloatInRange(std::string_view key, float fallback, float lo, float hi) {
  const float value = engine::KeyValueStore::Instance().GetFloat(key, fallback);
  // Not-a-number compares false with everything, so the clamp below would not bring it into range.
  if (std::isnan(value)) {
    engine::Log::Warning("stored \"" + std::string(key) + "\" is not a number; read as " + std::to_string(fallback));
    return fallback;
  }
  const float used = std::clamp(value, lo, hi);
  if (used != value) Report(key, value, lo, hi, used);
  return used;
}

}  // namespace StoredReading
