#pragma once
// How a surface is drawn: a colour, an optional generated texture placed by offset and scale, and whether it is
// see-through. A mesh renderer has one material per slot of its mesh; a list shorter than the slots draws the rest with
// its last material, a longer one ignores the extra.
#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/render/texture.h"

namespace engine {

struct Material {
  Color color = Color::White();
  TextureRef texture;  // null: the colour alone
  glm::vec2 texture_offset{0.0f};
  glm::vec2 texture_scale{1.0f};
  bool transparent = false;  // blended by the colour's alpha, drawn after every opaque surface
};

}  // namespace engine
