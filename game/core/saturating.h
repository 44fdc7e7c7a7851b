#pragma once
// Counters kept in 32 bits (runs, balls, career figures, coins) stop at the edge of their range instead of
// wrapping round: a stored total at its limit must never turn negative after one more match.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

inline std::int32_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(a + b, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

// Adds to a stored 32-bit counter (read with `fallback` when absent), saturating. Nothing is flushed.
void AddToStoredInt(std::string_view key, std::int64_t amount, std::int32_t fallback = 0);
