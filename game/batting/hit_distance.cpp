#include "game/batting/hit_distance.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/screen_refs.h"
#include "engine/ui/text.h"
#include "game/delivery/ball.h"

namespace {
// The display comes up from this tick of a tenth of a second on, so a ball that lands or is picked up within
// 0.6 s never shows a distance.
constexpr int kFirstShownTick = 7;
}  // namespace

void HitDistance::OnStart() { b = object().GetComponent<Ball>(); }

void HitDistance::OnCloned() {
  b = nullptr;  // looked up again at the copy's start
}

void HitDistance::OnDeactivate() {
  if (!calculating) return;
  calculating = false;
  // When the scene goes, its screens may already be gone: there is no carry left to take down then.
  if (!world().unloading()) engine::screen::Show(_g, false);
}

void HitDistance::OnFrame() {
  if (!b || calculating) return;
  const BallData& d = b->_balldata;
  if (d.hitbyBat && !d.hitbyGround && !d.pickedUp) StartSequence(Measure());
}

engine::Sequence HitDistance::Measure() {
  calculating = true;
  int ticks = 0;
  while (true) {
    const BallData& d = b->_balldata;
    if (d.hitbyGround || d.pickedUp) {
      engine::screen::Show(_g, false);
      calculating = false;
      co_return;
    }
    co_await engine::Wait(0.1f);
    ++ticks;
    if (ticks >= kFirstShownTick) engine::screen::Show(_g, true);
    // Measured from the contact point down to a fixed level below it, so the figure grows with the carry and
    // not with how high the ball happens to be.
    const glm::vec3 ball = transform().position();
    const glm::vec3 hit = b->_bathitpos;
    distance = glm::length(glm::vec3(ball.x - hit.x, -1.0f - hit.y, ball.z - hit.z));
    engine::screen::SetText(sixDistanceText, std::to_string(static_cast<int>(std::trunc(distance))) + "m");
  }
}
