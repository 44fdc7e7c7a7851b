/*
 * Converts between calendar fields and a tick count by way of whole days since 0001-01-01. Both
 * day conversions count years from 1 March, which puts the leap day last, and split time into
 * 400-year eras of 146097 days. NowTicks asks an injected source first and otherwise reads the
 * system clock; FormatLocal and ParseLocal build on FromTicks and ToTicks. System ticks are local
 * time, so they can jump when the zone's offset changes.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

std::function<std::uint64_t()>& Source() {
  static std::function<std::uint64_t()> source;
  return source;
}

// Days from 0001-01-01 in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February belong to the year that began the March before: 0001-01-01 becomes year
  // 0, day 306, and the result is 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // The term (153 * month + 2) / 5 gives the days before a month counted from March: 0, 31, 61 and
  // so on.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const std::int64_t days_from_0000_03_01 = era * 146097 + static_cast<std::int64_t>(doe);
  // 0001-01-01 is day 306 after 0000-03-01.
  return days_from_0000_03_01 - 306;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  const std::int64_t z = days + 306;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out leap days before dividing: day 1460, the leap day closing the first
  // four years, gives 1459 / 365 = 3 and not 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

std::uint64_t SystemLocalTicks() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t secs = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  DateTime dt{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
  const auto sub = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() % 1'000'000'000;
  // DateTime holds whole seconds, so the fraction is added here, 100 nanoseconds to a tick:
  // 250,000,000 ns add 2,500,000.
  return Clock::ToTicks(dt) + static_cast<std::uint64_t>(sub < 0 ? 0 : sub) / 100;
}

}  // namespace

std::uint64_t Clock::NowTicks() {
  if (Source()) return Source()();
  return SystemLocalTicks();
}

void Clock::SetSource(std::function<std::uint64_t()> source) { Source() = std::move(source); }

std::uint64_t Clock::ToTicks(const DateTime& dt) {
  const std::int64_t days = DaysFromCivil(dt.year, static_cast<unsigned>(dt.month), static_cast<unsigned>(dt.day));
  const std::int64_t secs = days * 86400 + dt.hour * 3600 + dt.minute * 60 + dt.second;
  return static_cast<std::uint64_t>(secs) * kTicksPerSecond;
}

DateTime Clock::FromTicks(std::uint64_t ticks) {
  DateTime dt;
  const std::uint64_t secs = ticks / kTicksPerSecond;
  CivilFromDays(static_cast<std::int64_t>(secs / 86400), dt.year, dt.month, dt.day);
  const std::uint64_t in_day = secs % 86400;
  dt.hour = static_cast<int>(in_day / 3600);
  dt.minute = static_cast<int>(in_day / 60 % 60);
  dt.second = static_cast<int>(in_day % 60);
  return dt;
}

std::string Clock::FormatLocal(std::uint64_t ticks) {
  const DateTime dt = FromTicks(ticks);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", dt.year, dt.month, dt.day, dt.hour, dt.minute,
                dt.second);
  return buf;
}

std::optional<std::uint64_t> Clock::ParseLocal(std::string_view text) {
  // The fixed length keeps every index used below within the text.
  if (text.size() != 19) return std::nullopt;
  auto num = [&](std::size_t at, std::size_t len, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + len; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  DateTime dt;
  if (!num(0, 4, dt.year) || text[4] != '/' || !num(5, 2, dt.month) || text[7] != '/' || !num(8, 2, dt.day) ||
      text[10] != ' ' || !num(11, 2, dt.hour) || text[13] != ':' || !num(14, 2, dt.minute) || text[16] != ':' ||
      !num(17, 2, dt.second)) {
    return std::nullopt;
  }
  // Year 0 is refused because its day count would be negative and wrap in the unsigned ticks.
  if (dt.year < 1 || dt.month < 1 || dt.month > 12 || dt.day < 1 || dt.day > 31 || dt.hour > 23 || dt.minute > 59 ||
      dt.second > 59) {
    return std::nullopt;
  }
  return ToTicks(dt);
}

}  // namespace engine
