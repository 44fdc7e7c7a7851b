/*
 * Records an object's path as timed points and gives the ribbon's colour and width at a fraction
 * of its length. Points join at the back and expire from the front, so the deque runs oldest
 * first.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {
// A new point only once the object has moved this far: a resting object adds nothing.
constexpr float kMinStep = 0.01f;
}  // namespace

// Copies the settings only; the recorded path stays with the original.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Component(other),
      emitting(other.emitting),
      time(other.time),
      start_width(other.start_width),
      end_width(other.end_width),
      color_gradient(other.color_gradient) {}

TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::OnActivate() { system_.Join(*this); }

void TrailRenderer::OnDeactivate() {
  system_.Leave();
  // Otherwise a quick reactivation elsewhere would continue the old path.
  points_.clear();
}

void TrailRenderer::OnFrame() {
  const double now = world().time().time;
  while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
  // Checked after expiry, so a trail that stops emitting still fades away.
  if (!emitting) return;
  const glm::vec3 at = transform().position();
  // Measured from the last kept point, so slow movement adds up: 0.004 a frame records on the
  // third.
  if (points_.empty() || glm::distance(points_.back().position, at) >= kMinStep) points_.push_back({at, now});
}

Color TrailRenderer::ColorAt(float along) const {
  if (color_gradient.empty()) return Color::White();
  along = std::clamp(along, 0.0f, 1.0f);
  if (along <= color_gradient.front().position) return color_gradient.front().color;
  for (std::size_t i = 1; i < color_gradient.size(); ++i) {
    const ColorKey& a = color_gradient[i - 1];
    const ColorKey& b = color_gradient[i];
    if (along <= b.position) {
      const float span = b.position - a.position;
      // Needs keys in ascending position: between 0.2 and 0.6, 0.3 gives 0.25.
      const float k = span > 0.0f ? (along - a.position) / span : 1.0f;
      return Color::Lerp(a.color, b.color, k);
    }
  }
  return color_gradient.back().color;
}

float TrailRenderer::WidthAt(float along) const {
  along = std::clamp(along, 0.0f, 1.0f);
  return start_width + (end_width - start_width) * along;
}

}  // namespace engine
