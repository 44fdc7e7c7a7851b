/*
 * Walks a figure from the entry point to the crease, or from the crease to the exit. EnterGround
 * and ExitGround stop any walk under way, put him at his starting point, trigger a randomly drawn
 * animation and hand over to Walk, which moves him frame by frame.
 */
#include "game/batting/fake_batsman.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace {

// Two metres a second, at the frame rate of the walk's first frame.
constexpr float kWalkSpeed = 2.0f;
// The walker's ways in (InType 0 to 4) and out (exitType 0 to 3): every one of them is drawn.
constexpr int kEntryWalks = 5;
constexpr int kExitWalks = 4;

// A point that is not set leaves him where he stands.
void PlaceAt(engine::Transform& self, const engine::Transform* point) {
  if (point) self.SetPositionAndRotation(point->position(), point->rotation());
}

}  // namespace

void fakeBatsman::EnterGround() {
  StopAllSequences();
  PlaceAt(transform(), entrypos);
  if (_anim) {
    // The number goes in before the trigger, so it is already there when the trigger is acted on.
    _anim->SetInteger("InType", engine::Random::Global().Range(0, kEntryWalks));
    _anim->SetTrigger("in");
  }
  if (active()) StartSequence(Walk(_batsmanPos, 3.0f));
}

void fakeBatsman::ExitGround() {
  StopAllSequences();
  PlaceAt(transform(), _batsmanPos);
  if (_anim) {
    _anim->SetInteger("exitType", engine::Random::Global().Range(0, kExitWalks));
    _anim->SetTrigger("out");
  }
  if (active()) StartSequence(Walk(exitpos, 2.0f));
}

engine::Sequence fakeBatsman::Walk(engine::Transform* target, float delay) {
  // True through the opening delay too, not just while he moves.
  running = true;
  co_await engine::Wait(delay);
  if (_anim) _anim->SetTrigger("walk");
  if (target) {
    const glm::vec3 goal = target->position();
    float step = kWalkSpeed * world().time().delta_time;
    glm::vec3 facing = goal - transform().position();
    // Height is dropped so he stays upright, and he does not turn when already on the spot.
    facing.y = 0.0f;
    if (glm::length(facing) > 1e-5f) transform().set_rotation(engine::Transform::LookRotation(facing));
    while (glm::distance(transform().position(), goal) > 0.1f) {
      co_await engine::NextFrame();
      // A first frame of zero length would give a step of 0, and he would never arrive.
      if (step <= 0.0f) step = kWalkSpeed * world().time().delta_time;
      const glm::vec3 here = transform().position();
      const glm::vec3 to_goal = goal - here;
      const float length = glm::length(to_goal);
      // The last step lands on the goal instead of passing it.
      transform().set_position(length <= step ? goal : here + to_goal / length * step);
    }
  }
  if (_anim) _anim->SetTrigger("ready");
  running = false;
}
