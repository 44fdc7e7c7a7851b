#pragma once
// The UI's pictures, painted in code: a sprite's name picks a shape (rings, discs, a coin, a flag, a panel...)
// from one table, painted in the sprite's colours (or the colours the name itself gives, "button_green") into
// RGBA pixels. A name the table does not know paints a rounded panel in the primary colour. Headless and
// deterministic; the window packs the results into its sprite atlas.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/render/pixels.h"

namespace engine {

struct SpritePicture {
  Pixels pixels;  // straight (not premultiplied) alpha
  // Pixels along each edge that must not stretch (a panel's rounded corners); 0 stretches the whole picture.
  int slice = 0;
};

// The largest side painted; bigger requests are painted at this size (they are scaled when drawn anyway).
inline constexpr int kMaxSpriteSide = 512;

// A painter for the sprites whose names start with a prefix, for pictures the table cannot know (a team's flag
// drawn from its description). It returns false to leave the sprite to the table. Registered painters are asked
// first, the longest prefix first; registering a prefix again replaces its painter.
using SpritePainterFn = std::function<bool(std::string_view name, int width, int height, SpritePicture& out)>;
void RegisterSpritePainter(std::string prefix, SpritePainterFn painter);
void ClearSpritePainters();

// Paints the sprite `name`. A positive width and height ask for that pixel size (clamped to kMaxSpriteSide);
// otherwise the shape's own size is used.
SpritePicture PaintSprite(std::string_view name, const Color& primary, const Color& secondary, int width = 0,
                          int height = 0);

}  // namespace engine
