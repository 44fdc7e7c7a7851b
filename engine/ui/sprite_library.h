#pragma once
// Sprites by name, for layouts that name them. Generated sprites (flags, kits) are registered by whoever makes
// them; a name nobody registered gets a plain sprite of that name, which the renderer resolves later.
#include <string>
#include <string_view>

#include "engine/ui/sprite.h"

namespace engine {

class SpriteLibrary {
 public:
  // Replaces a sprite of the same name.
  static void Register(SpriteRef sprite);
  static SpriteRef Find(std::string_view name);
  // The registered sprite, or a new plain one of that name (registered, so the same name gives the same sprite).
  static SpriteRef Get(std::string_view name);
  static void Clear();
};

}  // namespace engine
