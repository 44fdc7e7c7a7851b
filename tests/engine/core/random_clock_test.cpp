/*
 * Pins down the edges of random ranges and of the tick clock: which ends a range includes, that
 * equal seeds repeat, and how ticks turn into text and back. The clock's source is shared state,
 * so the test that replaces it must restore it.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/clock.h"
#include "engine/core/random.h"

namespace {

using engine::Clock;
using engine::Random;

TEST(Random, IntegerRangesExcludeTheUpperEndAndRealRangesIncludeBoth) {
  Random r(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(20, 40);
    ASSERT_GE(v, 20);
    ASSERT_LT(v, 40);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 20u) << "every value below the upper end comes up";
  EXPECT_EQ(r.Range(5, 5), 5);
  // An empty or reversed range gives its first argument.
  EXPECT_EQ(r.Range(5, 3), 5);
  for (int i = 0; i < 200; ++i) {
    const int v = r.RangeInclusive(20, 39);
    ASSERT_TRUE(v >= 20 && v <= 39);
  }
  constexpr std::uint64_t kTop = 1u << 24;
  EXPECT_EQ(Random::RealFromRaw(0, -2.5f, 4.0f), -2.5f);
  EXPECT_EQ(Random::RealFromRaw(kTop, -2.5f, 4.0f), 4.0f);
  // Raw values repeat after 2^24 + 1 steps: 0 gives the lower end, 2^24 the upper, and the next
  // one the lower again.
  EXPECT_EQ(Random::RealFromRaw(kTop + 1, -2.5f, 4.0f), -2.5f);
  for (int i = 0; i < 1000; ++i) {
    const float v = r.Range(0.4f, 0.6f);
    ASSERT_TRUE(v >= 0.4f && v <= 0.6f);
  }
}

TEST(Random, TheSameSeedRepeatsTheSameDraws) {
  Random a(7), b(7);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Clock, TicksCountFromYearOneAndFormatAsLocalText) {
  EXPECT_EQ(Clock::ToTicks({1, 1, 1, 0, 0, 0}), 0u);
  // 2000-01-01 is a well-known tick count in this representation.
  EXPECT_EQ(Clock::ToTicks({2000, 1, 1, 0, 0, 0}), 630822816000000000ULL);
  const std::uint64_t t = Clock::ToTicks({2024, 2, 29, 23, 59, 58});
  EXPECT_EQ(Clock::FormatLocal(t), "2024/02/29 23:59:58");
  // Two seconds carry through minute, hour, day and month, past the leap day.
  EXPECT_EQ(Clock::FormatLocal(t + 2 * Clock::kTicksPerSecond), "2024/03/01 00:00:00");
  EXPECT_EQ(Clock::ParseLocal("2024/02/29 23:59:58"), t);
  for (const char* bad : {"", "2024-02-29 23:59:58", "2024/13/01 00:00:00", "2024/02/29 23:59", "abcd/ef/gh ij:kl:mn"}) {
    EXPECT_FALSE(Clock::ParseLocal(bad).has_value()) << bad;
  }
}

TEST(Clock, AnInjectedSourceReplacesTheSystemClock) {
  const std::uint64_t fixed = Clock::ToTicks({2026, 12, 23, 8, 30, 0});
  Clock::SetSource([fixed] { return fixed; });
  EXPECT_EQ(Clock::NowText(), "2026/12/23 08:30:00");
  // An empty source brings back the system clock; without this, later tests would read the fixed
  // time.
  Clock::SetSource({});
  EXPECT_GT(Clock::NowTicks(), Clock::ToTicks({2020, 1, 1, 0, 0, 0}));
}

}  // namespace
