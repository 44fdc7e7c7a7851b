#pragma once
// The one way the economy's waits read on screen, the wheel's free spin and the daily gift alike: hours as they
// are, minutes and seconds in two digits ("7h 05m 09s").
#include <cstdint>
#include <string>

inline std::string CountdownText(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const auto two = [](std::int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  return std::to_string(seconds / 3600) + "h " + two(seconds % 3600 / 60) + "m " + two(seconds % 60) + "s";
}
