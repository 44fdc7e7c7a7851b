#pragma once
// Draws the UI over the 3D view at the window's own resolution: images and texts of every live canvas, in the order
// the UI system collects them, one draw call for each run of elements that share a clip rectangle.
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/gl/glyph_atlas.h"

namespace engine {

class World;

class GlUiRenderer {
 public:
  GlUiRenderer() = default;
  ~GlUiRenderer();
  GlUiRenderer(const GlUiRenderer&) = delete;
  GlUiRenderer& operator=(const GlUiRenderer&) = delete;

  // Compiles the UI's shaders and rasterises the font; false with the reason.
  bool Init(std::string& error);
  // Draws the world's UI into the bound framebuffer of `width` by `height` pixels; returns the draw calls made.
  int Draw(World& world, int width, int height);

 private:
  GLuint program_ = 0;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<float> vertices_;
  GlyphAtlas glyphs_;
};

}  // namespace engine
