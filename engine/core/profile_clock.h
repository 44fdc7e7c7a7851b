#pragma once
// The clock the world's profile reads around every system call and physics step. A benchmark's match reads it
// millions of times, and the operating system's monotonic clock costs several times the processor's own tick
// counter, so the profile counts raw ticks and turns them into seconds only when it is read: the rate is
// measured against the monotonic clock over the whole span since Start(), so it needs no known frequency.
// Where the processor has no constant counter the monotonic clock's nanoseconds are the ticks.
#include <chrono>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace engine {

class ProfileClock {
 public:
  static std::uint64_t Ticks() {
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#elif defined(__aarch64__)
    std::uint64_t ticks;
    asm volatile("mrs %0, cntvct_el0" : "=r"(ticks));
    return ticks;
#else
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
#endif
  }

  // Begins the span the rate is measured over.
  void Start() {
    start_ticks_ = Ticks();
    start_time_ = std::chrono::steady_clock::now();
  }

  // Seconds of `ticks`, at the rate seen since Start(); 0 before any time has passed.
  double Seconds(std::uint64_t ticks) const {
    const std::uint64_t elapsed_ticks = Ticks() - start_ticks_;
    const double elapsed_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_time_).count();
    if (elapsed_ticks == 0 || !(elapsed_seconds > 0.0)) return 0.0;
    return static_cast<double>(ticks) * (elapsed_seconds / static_cast<double>(elapsed_ticks));
  }

 private:
  std::uint64_t start_ticks_ = Ticks();
  std::chrono::steady_clock::time_point start_time_ = std::chrono::steady_clock::now();
};

}  // namespace engine
