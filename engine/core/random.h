#pragma once
// The one random source of a run. Seeded, so a seed and a frame time reproduce a match. A real range includes
// both ends; an integer range excludes its upper end (and gives the lower end when the range is empty).
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : engine_(seed) {}

  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  float Range(float a, float b);
  int Range(int a, int b);
  // Integer range with both ends included, for the few draws that say so.
  int RangeInclusive(int a, int b) { return Range(a, b + 1); }
  // Uniform in [0, 1], both ends included.
  float Value() { return Range(0.0f, 1.0f); }
  std::uint64_t NextRaw() { return engine_(); }
  // How a raw draw becomes a real in [a, b]: one of 2^24 + 1 evenly spaced points, so both ends can come up.
  static float RealFromRaw(std::uint64_t raw, float a, float b);

  // The process-wide source every draw in game code goes through.
  static Random& Global();

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
