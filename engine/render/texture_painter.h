#pragma once
// Turns a texture's description into its picture. Every texture is generated: whoever describes a pattern
// registers the painter for it (the game at start-up), and the renderer asks for the picture the first time a
// texture is drawn. Headless nothing is ever painted.
#include <functional>
#include <string>
#include <string_view>

#include "engine/render/pixels.h"
#include "engine/render/texture.h"

namespace engine {

using TexturePainter = std::function<Pixels(const TextureDesc&)>;

class TexturePainters {
 public:
  // Replaces a painter of the same pattern.
  static void Register(std::string pattern, TexturePainter painter);
  static bool Has(std::string_view pattern);
  // The picture for a description; false with the reason when no painter knows its pattern or the painter
  // made nothing.
  static bool Paint(const TextureDesc& desc, Pixels& out, std::string& why);
  static void Clear();
};

}  // namespace engine
