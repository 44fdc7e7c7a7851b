#pragma once
// Draws the UI over the 3D view at the window's own resolution, in the order the UI system collects it: plain
// and sprite images (with their horizontal, vertical and radial fills), texts scaled down where they would not fit
// their rectangle's width, the caret of the field being edited, button outlines, and the bars around a
// letterboxed canvas. Glyphs and sprites come from two atlases, so each run of items that share a clip rectangle
// is one draw call.
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/vec2.hpp>

#include "engine/render/gl/gl_sprite_atlas.h"
#include "engine/render/gl/glyph_atlas.h"

namespace engine {

class Image;
class Text;
class World;
struct UiDrawItem;

class GlUiRenderer {
 public:
  GlUiRenderer() = default;
  ~GlUiRenderer();
  GlUiRenderer(const GlUiRenderer&) = delete;
  GlUiRenderer& operator=(const GlUiRenderer&) = delete;

  // Compiles the UI's shaders, opens the fonts and installs the glyph atlas as the UI's text measurer; false
  // with the reason.
  bool Init(std::string& error);
  // Draws the world's UI into the bound framebuffer of `width` by `height` pixels; returns the draw calls made.
  int Draw(World& world, int width, int height);

 private:
  // Appends the triangles of one item to vertices_, turned about its pivot when it is rotated.
  struct Brush;
  void AddLetterboxBars(World& world, int width, int height);
  void AddImage(const Image& image, const UiDrawItem& item, Brush& brush);
  void AddText(const Text& text, const UiDrawItem& item, Brush& brush, bool caret);
  static void AddOutline(const UiDrawItem& item, Brush& brush);

  static constexpr int kKinds = 3;  // plain, glyph, sprite: what a vertex's kind says it samples
  GLuint programs_[kKinds] = {};
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<float> vertices_;
  GlyphAtlas glyphs_;
  GlSpriteAtlas sprites_;
  std::vector<GlyphAtlas::Quad> quads_;
};

}  // namespace engine
