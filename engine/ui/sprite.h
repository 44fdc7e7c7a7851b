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
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace engine
