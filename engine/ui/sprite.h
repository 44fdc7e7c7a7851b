#pragma once
// A named picture. The renderer resolves the name to a texture region; headless, only the name and the
// colours it was generated from matter.
#include <memory>
#include <string>

#include "engine/core/color.h"

namespace engine {

struct Sprite {
  std::string name;
  Color primary = Color::White();
  Color secondary = Color::White();
  // Pixel size when known (0 when not); images that keep their aspect use it.
  float width = 0.0f;
  float height = 0.0f;
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
