/*
 * Moves values along easing curves, one step per late frame. A creation call wraps its target in
 * two closures, one that reads the start value and one that writes a blended value, and adds the
 * resulting TweenState to the world's TweenSystem. The system updates its tweens in list order,
 * then drops those that read as dead. Handles point weakly at the same state, so their calls
 * mostly set fields that the next update reads, while Restart and Complete may write the value at
 * once.
 */
#include "engine/anim/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

struct TweenState {
  const void* owner = nullptr;   // for the by-owner calls; never dereferenced
  std::weak_ptr<void> alive;     // the owner's life
  std::function<void()> capture;
  std::function<void(float)> apply;
  std::function<void()> on_complete;
  float duration = 0.0f;
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  TweenLoop loop_mode = TweenLoop::Restart;
  bool unscaled = false;
  bool auto_kill = true;

  float delay_left = 0.0f;
  float elapsed = 0.0f;
  long long play = 0;  // which play of the loops is running
  bool playing = true;
  bool complete = false;
  bool killed = false;
  bool captured = false;

  bool OwnerAlive() const { return !alive.expired(); }
  // Completion counts as dead only with auto-kill on; otherwise the state stays listed so that
  // Play or Restart can run it again.
  bool Dead() const { return killed || !OwnerAlive() || (complete && auto_kill); }

  void ApplyAt(float linear) {
    // Progress is mirrored before easing, so a backward play retraces the forward curve: linear
    // 0.25 in play 1 reads the curve at 0.75.
    const bool backwards = loop_mode == TweenLoop::PingPong && play % 2 == 1;
    apply(ApplyEase(ease, backwards ? 1.0f - linear : linear));
  }

  void Finish() {
    // Complete can arrive during the delay, before Update has captured the start value that apply
    // needs.
    if (!captured) {
      capture();
      captured = true;
    }
    // The last play's parity decides where a ping-pong tween ends: with 2 loops play becomes 1,
    // which is odd, so it ends back at its start. An endless tween keeps its current play.
    if (loops > 0) play = loops - 1;
    complete = true;
    playing = false;
    elapsed = duration;
    ApplyAt(1.0f);
    if (on_complete) {
      auto callback = on_complete;  // the callback may replace itself
      callback();
    }
  }

  // Leaves captured alone, so a replay starts from the first captured value and not from where the
  // target is now.
  void Rewind() {
    delay_left = delay;
    elapsed = 0.0f;
    play = 0;
    complete = false;
    playing = true;
  }

  void Update(float dt) {
    if (!playing || complete || killed) return;
    if (!OwnerAlive()) {
      killed = true;
      return;
    }
    // A frame that outlasts the delay spends only the remainder on the tween: with 0.1 s of delay
    // left and a dt of 0.25, elapsed gains 0.15.
    if (delay_left > 0.0f) {
      const float used = std::min(delay_left, dt);
      delay_left -= used;
      dt -= used;
      if (delay_left > 0.0f) return;
    }
    if (!captured) {
      capture();
      captured = true;
    }
    // Must come before the divisions by duration below. It ends the tween whatever its loop count,
    // even an endless one.
    if (duration <= 0.0f) {
      Finish();
      return;
    }
    elapsed += dt;
    if (elapsed >= duration) {
      // One long frame can pass several plays. From play 0, with a duration of 0.5 and elapsed at
      // 1.25, 2 plays are done and 0.25 carries over, so the third play is written at 0.5. With
      // loops at 2 the tween finishes instead.
      const auto finished_plays = static_cast<long long>(std::floor(elapsed / duration));
      if (loops > 0 && play + finished_plays >= loops) {
        Finish();
        return;
      }
      play += finished_plays;
      elapsed -= static_cast<float>(finished_plays) * duration;
    }
    ApplyAt(elapsed / duration);
  }
};

// ---- handle ----------------------------------------------------------------------------------------------

namespace {
std::shared_ptr<TweenState> Live(const std::weak_ptr<TweenState>& weak) {
  auto state = weak.lock();
  return state && !state->Dead() ? state : nullptr;
}
}  // namespace

bool TweenHandle::alive() const { return Live(state_) != nullptr; }
bool TweenHandle::playing() const {
  const auto s = Live(state_);
  return s && s->playing && !s->complete;
}
bool TweenHandle::complete() const {
  const auto s = Live(state_);
  return s && s->complete;
}
float TweenHandle::elapsed() const {
  const auto s = Live(state_);
  return s ? s->elapsed : 0.0f;
}

void TweenHandle::Play() {
  if (const auto s = Live(state_)) {
    if (s->complete) s->Rewind();
    s->playing = true;
  }
}
void TweenHandle::Pause() {
  if (const auto s = Live(state_)) s->playing = false;
}
void TweenHandle::Toggle() {
  if (playing()) {
    Pause();
  } else {
    Play();
  }
}
void TweenHandle::Restart() {
  if (const auto s = Live(state_)) {
    s->Rewind();
    // Before the first capture there is no start value to write, and with a delay pending the
    // target keeps its value until the delay ends.
    if (s->captured && s->delay_left <= 0.0f) s->ApplyAt(0.0f);
  }
}
void TweenHandle::Kill() {
  // Only marks the state; the system removes it after its update loop, so killing from a callback
  // does not disturb the list being walked.
  if (const auto s = Live(state_)) s->killed = true;
}
void TweenHandle::Complete() {
  if (const auto s = Live(state_); s && !s->complete) s->Finish();
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (const auto s = Live(state_)) s->ease = ease;
  return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (const auto s = Live(state_)) {
    s->delay = std::max(seconds, 0.0f);
    // Once the start value is captured, a new delay waits for the next rewind.
    if (!s->captured) s->delay_left = s->delay;
  }
  return *this;
}
TweenHandle& TweenHandle::SetLoops(int count, TweenLoop mode) {
  if (const auto s = Live(state_)) {
    // Any negative count means endless, and 0 is raised to 1.
    s->loops = count < 0 ? -1 : std::max(count, 1);
    s->loop_mode = mode;
  }
  return *this;
}
TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) {
  if (const auto s = Live(state_)) s->unscaled = unscaled;
  return *this;
}
TweenHandle& TweenHandle::SetAutoKill(bool auto_kill) {
  if (const auto s = Live(state_)) s->auto_kill = auto_kill;
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (const auto s = Live(state_)) s->on_complete = std::move(callback);
  return *this;
}

// ---- creation --------------------------------------------------------------------------------------------

TweenHandle Tweens::Start(SceneObject& owner, std::function<void()> capture, std::function<void(float)> apply,
                          float duration) {
  auto state = std::make_shared<TweenState>();
  state->owner = &owner;
  state->alive = owner.alive_token();
  state->capture = std::move(capture);
  state->apply = std::move(apply);
  state->duration = duration;
  owner.world().GetSystem<TweenSystem>().tweens_.push_back(state);
  return TweenHandle(state);
}

TweenHandle Tweens::Move(Transform& transform, const glm::vec3& to, float duration) {
  // The start value is shared because two closures need it: one fills it at capture, the other
  // reads it at each step. Separate copies would leave the second without the captured value.
  auto from = std::make_shared<glm::vec3>();
  Transform* t = &transform;
  return Start(
      transform.object(), [t, from] { *from = t->position(); },
      [t, from, to](float p) { t->set_position(*from + (to - *from) * p); }, duration);
}

TweenHandle Tweens::MoveLocal(Transform& transform, const glm::vec3& to, float duration) {
  auto from = std::make_shared<glm::vec3>();
  Transform* t = &transform;
  return Start(
      transform.object(), [t, from] { *from = t->local_position(); },
      [t, from, to](float p) { t->set_local_position(*from + (to - *from) * p); }, duration);
}

TweenHandle Tweens::Rotate(Transform& transform, const glm::quat& to, float duration) {
  auto from = std::make_shared<glm::quat>();
  Transform* t = &transform;
  return Start(
      transform.object(), [t, from] { *from = t->rotation(); },
      [t, from, to](float p) { t->set_rotation(glm::slerp(*from, to, p)); }, duration);
}

TweenHandle Tweens::RotateLocal(Transform& transform, const glm::quat& to, float duration) {
  auto from = std::make_shared<glm::quat>();
  Transform* t = &transform;
  return Start(
      transform.object(), [t, from] { *from = t->local_rotation(); },
      [t, from, to](float p) { t->set_local_rotation(glm::slerp(*from, to, p)); }, duration);
}

// Both ends are given, so nothing is captured. Angles are blended as plain numbers because as
// quaternions 0 and 360 degrees are the same rotation, and the turn would be lost.
TweenHandle Tweens::RotateEuler(Transform& transform, const glm::vec3& from_degrees, const glm::vec3& to_degrees,
                                float duration) {
  Transform* t = &transform;
  return Start(
      transform.object(), [] {},
      [t, from_degrees, to_degrees](float p) {
        t->set_local_euler_angles(from_degrees + (to_degrees - from_degrees) * p);
      },
      duration);
}

TweenHandle Tweens::Scale(Transform& transform, const glm::vec3& to, float duration) {
  auto from = std::make_shared<glm::vec3>();
  Transform* t = &transform;
  return Start(
      transform.object(), [t, from] { *from = t->local_scale(); },
      [t, from, to](float p) { t->set_local_scale(*from + (to - *from) * p); }, duration);
}

TweenHandle Tweens::Float(SceneObject& owner, float from, float to, float duration,
                          std::function<void(float)> setter) {
  return Start(
      owner, [] {}, [from, to, setter = std::move(setter)](float p) { setter(from + (to - from) * p); }, duration);
}

TweenHandle Tweens::Opacity(SceneObject& owner, float from, float to, float duration,
                            std::function<void(float)> setter) {
  return Start(
      owner, [] {},
      [from, to, setter = std::move(setter)](float p) { setter(std::clamp(from + (to - from) * p, 0.0f, 1.0f)); },
      duration);
}

TweenHandle Tweens::Fill(SceneObject& owner, float from, float to, float duration,
                         std::function<void(float)> setter) {
  return Opacity(owner, from, to, duration, std::move(setter));
}

TweenHandle Tweens::Tint(SceneObject& owner, const Color& from, const Color& to, float duration,
                         std::function<void(Color)> setter) {
  return Start(
      owner, [] {},
      [from, to, setter = std::move(setter)](float p) {
        const Color c = Color::Lerp(from, to, p);
        setter({std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
                std::clamp(c.a, 0.0f, 1.0f)});
      },
      duration);
}

void Tweens::PauseAll(SceneObject& owner) {
  for (const auto& s : owner.world().GetSystem<TweenSystem>().tweens_) {
    if (s->owner == &owner && !s->Dead()) s->playing = false;
  }
}

void Tweens::PlayAll(SceneObject& owner) {
  for (const auto& s : owner.world().GetSystem<TweenSystem>().tweens_) {
    if (s->owner != &owner || s->Dead()) continue;
    // A tween that is complete but not dead has auto-kill off, so it starts over.
    if (s->complete) s->Rewind();
    s->playing = true;
  }
}

void Tweens::KillAll(SceneObject& owner) {
  for (const auto& s : owner.world().GetSystem<TweenSystem>().tweens_) {
    if (s->owner == &owner) s->killed = true;
  }
}

// ---- system ----------------------------------------------------------------------------------------------

void TweenSystem::OnLateFrame(float dt) {
  // The cap keeps one long stall from throwing unscaled tweens far ahead.
  const float unscaled = std::min(world_.time().unscaled_delta_time, world_.time().maximum_delta_time);
  // Callbacks may start tweens: they join the list and begin next frame.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Copying the pointer keeps the state valid during its update, since a callback that starts a
    // tween may make the vector reallocate.
    const std::shared_ptr<TweenState> s = tweens_[i];
    s->Update(s->unscaled ? unscaled : dt);
  }
  std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return s->Dead(); });
}

}  // namespace engine
