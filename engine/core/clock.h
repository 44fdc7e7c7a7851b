#pragma once
// The local clock: 100-nanosecond ticks since 1 January of year 1, local time. Tests inject a source.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  static constexpr std::uint64_t kTicksPerSecond = 10'000'000ULL;
  static constexpr std::uint64_t kTicksPerDay = 86'400ULL * kTicksPerSecond;

  // Local time now, in ticks.
  static std::uint64_t NowTicks();
  // Replaces the source of NowTicks; an empty function restores the system clock.
  static void SetSource(std::function<std::uint64_t()> source);

  static std::uint64_t ToTicks(const DateTime& dt);
  static DateTime FromTicks(std::uint64_t ticks);
  // "yyyy/MM/dd HH:mm:ss"
  static std::string FormatLocal(std::uint64_t ticks);
  static std::string NowText() { return FormatLocal(NowTicks()); }
  // Reads the text FormatLocal writes; nothing on malformed text.
  static std::optional<std::uint64_t> ParseLocal(std::string_view text);
};

}  // namespace engine
