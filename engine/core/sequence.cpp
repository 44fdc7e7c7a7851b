/*
 * Lets sequences await one another and records what a scheduled one is waiting for. Awaiting a
 * child shares the parent's SequenceState with it and makes it the leaf, the coroutine to resume
 * next; when the child ends, control returns to its continuation. A sequence without a
 * continuation marks the state done instead.
 */
#include "engine/core/sequence.h"

#include "engine/core/world.h"

namespace engine {

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.state) p.state->leaf = p.continuation;
    return p.continuation;
  }
  if (p.state) p.state->done = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
  promise_type& child = handle_.promise();
  child.state = parent.promise().state;
  child.continuation = parent;
  if (child.state) child.state->leaf = handle_;
  return handle_;
}

void Sequence::await_resume() {
  // An exception stored in the child surfaces in the parent, at its co_await.
  if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

bool WaitAwaiter::await_ready() const {
  // A condition already met does not suspend at all. With no condition, Until suspends while While
  // continues at once.
  if (kind == WaitKind::Until) return condition && condition();
  if (kind == WaitKind::While) return !condition || !condition();
  return false;
}

void WaitAwaiter::await_suspend(Sequence::Handle h) {
  SequenceState* state = h.promise().state;
  if (!state) return;  // not scheduled by a world: it simply never resumes
  World& world = World::Current();
  const Time& t = world.time();
  state->leaf = h;
  state->kind = kind;
  state->frame = kind == WaitKind::PhysicsStep ? t.physics_step_count : t.frame_count;
  state->pass = world.pass_;
  // Stored as an absolute time: a 2.5 second wait begun at 10 ends at 12.5, on the unscaled clock
  // for RealSeconds.
  state->until = kind == WaitKind::RealSeconds ? t.unscaled_time + seconds : t.time + seconds;
  state->condition = condition;
}

WaitAwaiter Wait(float seconds) { return {WaitKind::ScaledSeconds, seconds, {}}; }
WaitAwaiter WaitReal(float seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0.0, {}}; }
WaitAwaiter NextPhysicsStep() { return {WaitKind::PhysicsStep, 0.0, {}}; }

}  // namespace engine
