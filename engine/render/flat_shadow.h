#pragma once
// Shadows laid flat on level ground: each caster is squashed along the sunlight onto the ground's plane and drawn
// there as a darkening. A cricket ground is flat, and this costs a software rasteriser only the shadows' own pixels,
// where a depth map from the sun costs a pass of its own and a look-up for every pixel of the view. What it cannot
// show is a shadow falling on anything but the ground.
#include <optional>

#include <glm/mat4x4.hpp>

#include "engine/core/color.h"

namespace engine {

struct RenderSettings;

struct FlatShadow {
  glm::mat4 flatten{1.0f};  // from the world onto the ground's plane, along the sunlight
  Color shade;              // what the ground's colour is multiplied by where the sun is kept off it
};

// None when the sun is so low that shadows would stretch to the horizon, or below the ground.
std::optional<FlatShadow> FlatShadowFor(const RenderSettings& settings);

}  // namespace engine
