#include "game/scoring/score_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace score_format {

namespace {
std::string Printf(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}
}  // namespace

// printf rounds the binary value it is given, so 6.25 (exact in binary) goes to even, 6.2, and 2.125 too.
// Scorers round a midpoint up (away from zero). Rates here are ratios of small integers, so a value within a
// few ulps of a midpoint is one.
std::string Fixed(double value, int decimals) {
  if (!std::isfinite(value)) value = 0.0;
  const double scale = std::pow(10.0, decimals);
  const double scaled = std::fabs(value) * scale;
  const double rounded = std::floor(scaled + 0.5 + 1e-9 * std::max(1.0, scaled));
  const double shown = std::copysign(rounded / scale, value);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, shown == 0.0 ? 0.0 : shown);
  return buffer;
}

std::string Fixed1(double value) { return Fixed(value, 1); }
std::string Fixed2(double value) { return Fixed(value, 2); }

std::string General(float value) {
  if (!std::isfinite(value)) return "0";
  std::string text = Printf("%.7g", static_cast<double>(value));
  return text == "-0" ? "0" : text;
}

std::string Truncated(float value) {
  if (!std::isfinite(value)) return "0";
  return std::to_string(static_cast<long long>(std::trunc(value)));
}

double PerOver(double value, int legal_balls) {
  if (value <= 0 || legal_balls <= 0) return 0.0;
  const double overs = static_cast<double>(legal_balls / 6) + static_cast<double>(legal_balls % 6) / 6.0;
  return value / overs;
}

}  // namespace score_format
