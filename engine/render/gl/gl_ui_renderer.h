#pragma once
// Draws the UI over the 3D view at the window's own resolution, in the order the UI system collects it: plain
// and sprite images (with their horizontal, vertical and radial fills), texts scaled down where they would not fit
// their rectangle's width, the caret of the field being edited, button outlines, and the bars around a
// letterboxed canvas. Glyphs and sprites come from two atlases, so each run of items that share a clip rectangle
// is one draw call.
//
// The batches are kept from frame to frame: they are built again (glyphs laid out, vertices made and sent)
// only when what the UI shows changed, that is when any item's place, colour, picture, fill or text differs
// from the frame they were built for, or the window's size or the letterbox bars did. Every other frame draws
// the kept batches over the new 3D view as they are.
#include <cstdint>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/vec2.hpp>

#include "engine/render/gl/gl_sprite_atlas.h"
#include "engine/render/gl/glyph_atlas.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_system.h"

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
  // Frames drawn, and those of them whose batches had to be built again.
  std::uint64_t frames() const { return frames_; }
  std::uint64_t rebuilds() const { return rebuilds_; }

 private:
  // Everything about one item that its vertices are made from.
  struct Look {
    UiDrawItem item;
    SpriteRef sprite;  // held, so a sprite gone and another at its address never look the same
    int fill_method = 0;
    float fill_amount = 0.0f;
    int fill_origin = 0;
    bool fill_clockwise = false;
    bool preserve_aspect = false;
    std::string text;
    float font_size = 0.0f;
    int alignment = 0;
    Color backdrop;
    bool caret = false;
    bool operator==(const Look&) const = default;
  };
  // One draw of the kept batches: a stretch of vertices of one kind under one clip rectangle.
  struct Batch {
    UiRect clip;
    int kind;
    GLint first;
    GLsizei count;
  };
  void Build(const std::vector<UiDrawItem>& items, const Text* edited_text, bool caret_shown);
  // Appends the triangles of one item to vertices_, turned about its pivot when it is rotated.
  struct Brush;
  void AddLetterboxBars(World& world, int width, int height);
  void AddImage(const Image& image, const UiDrawItem& item, Brush& brush);
  void AddText(const Text& text, const UiDrawItem& item, Brush& brush, bool caret);
  static void AddOutline(const UiDrawItem& item, Brush& brush);

  static constexpr int kKinds = 3;  // plain, glyph, sprite: what a vertex's kind says it samples
  GLuint programs_[kKinds] = {};
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<float> vertices_;  // the batches being built, then as sent
  std::vector<Batch> batches_;
  std::vector<Look> looks_, built_looks_;
  std::vector<float> bars_, built_bars_;
  int built_width_ = -1, built_height_ = -1;
  std::uint64_t frames_ = 0, rebuilds_ = 0;
  GlyphAtlas glyphs_;
  GlSpriteAtlas sprites_;
  std::vector<GlyphAtlas::Quad> quads_;
};

}  // namespace engine
