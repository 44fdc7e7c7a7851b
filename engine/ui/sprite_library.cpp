/*
 * Keeps sprites in one map shared by the whole process, where a Get that misses stores the sprite
 * it makes. Replacing or clearing an entry leaves a sprite alive for whoever still holds it.
 */
#include "engine/ui/sprite_library.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, SpriteRef, std::less<>>& Sprites() {
  // Built on first use, so static initialisers elsewhere can already register sprites.
  static std::map<std::string, SpriteRef, std::less<>> sprites;
  return sprites;
}
}  // namespace

void SpriteLibrary::Register(SpriteRef sprite) {
  if (!sprite) return;
  Sprites()[sprite->name] = std::move(sprite);
}

SpriteRef SpriteLibrary::Find(std::string_view name) {
  const auto& sprites = Sprites();
  const auto it = sprites.find(name);
  return it == sprites.end() ? nullptr : it->second;
}

SpriteRef SpriteLibrary::Get(std::string_view name) {
  if (SpriteRef found = Find(name)) return found;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::string(name);
  Sprites()[sprite->name] = sprite;
  return sprite;
}

void SpriteLibrary::Clear() { Sprites().clear(); }

}  // namespace engine
