#pragma once
// Timed sequences as C++20 coroutines:
//
//   Sequence Tossing() { coin_->SetActive(true); co_await Wait(1.0f); ... }
//   handle_ = StartSequence(Tossing());
//
// A sequence runs at once up to its first wait, then the world resumes it when the wait is over. Awaiting
// another Sequence runs it to its end before going on. The world owns every running sequence; a component's
// sequences stop when its object is deactivated or destroyed.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

enum class WaitKind {
  None,
  ScaledSeconds,  // game time: halts at time scale 0
  RealSeconds,    // unscaled time
  NextFrame,
  EndOfFrame,
  PhysicsStep,
  Until,  // resumes on the first frame the condition holds
  While,  // resumes on the first frame the condition fails
};

struct SequenceState;

class Sequence {
 public:
  struct promise_type {
    SequenceState* state = nullptr;           // shared by a sequence and every sequence it awaits
    std::coroutine_handle<> continuation;     // the awaiting parent, if any
    std::exception_ptr exception;

    Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // co_await on a Sequence runs it as part of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume();

 private:
  Handle handle_;
};

// What a running sequence is waiting for. Lives in the world's scheduler.
struct SequenceState {
  std::uint64_t id = 0;
  const void* owner = nullptr;  // the component that started it
  Sequence::Handle root;
  std::coroutine_handle<> leaf;  // the innermost awaiting coroutine: the one to resume
  WaitKind kind = WaitKind::None;
  double until = 0.0;
  std::uint64_t frame = 0;  // frame or physics step at which the wait began
  std::uint64_t pass = 0;   // scheduler pass at which the wait began
  std::function<bool()> condition;
  bool running = false;
  bool stopped = false;
  bool done = false;
};

// A wait of some kind; awaited inside a Sequence.
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0.0;
  std::function<bool()> condition;

  bool await_ready() const;
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};

WaitAwaiter Wait(float seconds);      // scaled game time
WaitAwaiter WaitReal(float seconds);  // unscaled time
WaitAwaiter NextFrame();
WaitAwaiter EndOfFrame();
WaitAwaiter NextPhysicsStep();
// g++ 12 destroys a temporary closure twice when it is converted inside a co_await expression, so a condition
// whose captures need destroying (a weak handle, a string) must be a named local: `auto gone = [w] {...};
// co_await WaitUntil(gone);`. Captures of pointers and numbers are fine as temporaries.
template <typename F>
WaitAwaiter WaitUntil(F&& condition) {
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                "name this condition as a local before awaiting it (see WaitUntil)");
  return {WaitKind::Until, 0.0, std::function<bool()>(std::forward<F>(condition))};
}
template <typename F>
WaitAwaiter WaitWhile(F&& condition) {
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                "name this condition as a local before awaiting it (see WaitUntil)");
  return {WaitKind::While, 0.0, std::function<bool()>(std::forward<F>(condition))};
}

// Identifies a started sequence; empty when nothing was started.
struct SequenceHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const SequenceHandle&) const = default;
};

}  // namespace engine
