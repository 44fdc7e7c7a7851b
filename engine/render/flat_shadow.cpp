#include "engine/render/flat_shadow.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/render/render_system.h"

namespace engine {

namespace {

// The shadows lie this far above the ground, clear of its depth however far off they are seen.
constexpr float kLift = 0.02f;
// Under this height of the sun (about 11 degrees) a figure's shadow would be five times its height and more.
constexpr float kLowestSun = 0.2f;

}  // namespace

std::optional<FlatShadow> FlatShadowFor(const RenderSettings& s) {
  const float length = glm::length(s.light_direction);
  if (!(length > 0.0f)) return std::nullopt;
  const glm::vec3 d = s.light_direction / length;
  if (-d.y < kLowestSun) return std::nullopt;
  // A point p goes along d until it meets y = h: p - d (p.y - h) / d.y.
  const float h = s.ground_height + kLift;
  const float run_x = d.x / d.y, run_z = d.z / d.y;
  FlatShadow shadow;
  shadow.flatten = glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(-run_x, 0, -run_z, 0), glm::vec4(0, 0, 1, 0),
                             glm::vec4(h * run_x, h, h * run_z, 1));
  // Level ground is lit by the ambient light and the sun's share along its normal; in the shadow only the first.
  const float sun = -d.y;
  const auto kept = [&](float ambient, float light) {
    const float lit = ambient + light * sun;
    return lit > 0.0f ? std::clamp(ambient / lit, 0.0f, 1.0f) : 1.0f;
  };
  shadow.shade = {kept(s.ambient.r, s.light_color.r), kept(s.ambient.g, s.light_color.g),
                  kept(s.ambient.b, s.light_color.b), 1.0f};
  return shadow;
}

}  // namespace engine
