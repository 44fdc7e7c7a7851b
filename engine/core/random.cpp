#include "engine/core/random.h"

namespace engine {

namespace {
constexpr std::uint64_t kRealSteps = 1u << 24;  // float has 24 bits of mantissa: every step is representable
}

float Random::RealFromRaw(std::uint64_t raw, float a, float b) {
  const std::uint64_t k = raw % (kRealSteps + 1);
  const double t = static_cast<double>(k) / static_cast<double>(kRealSteps);
  return static_cast<float>(a + (static_cast<double>(b) - a) * t);
}

float Random::Range(float a, float b) { return RealFromRaw(engine_(), a, b); }

int Random::Range(int a, int b) {
  if (b <= a) return a;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Rejection keeps the draw unbiased for spans that do not divide 2^64.
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  std::uint64_t r;
  do {
    r = engine_();
  } while (r >= limit);
  return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

Random& Random::Global() {
  static Random random;
  return random;
}

}  // namespace engine
