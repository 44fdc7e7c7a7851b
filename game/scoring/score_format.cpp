#include "game/scoring/score_format.h"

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

std::string Fixed1(double value) { return Printf("%.1f", value); }
std::string Fixed2(double value) { return Printf("%.2f", value); }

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
