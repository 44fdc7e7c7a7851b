/*
 * Turns the UI's draw list into one buffer of triangles and draws it in batches over what the
 * framebuffer already holds. Each Draw records how every item looks and compares that, the window
 * size and the letterbox bars with what was last built. Only a difference makes Build lay the
 * vertices anew through a Brush; otherwise the kept buffer and batches are drawn again. Positions
 * are window pixels with y growing upwards, and the order in which vertices are laid down is the
 * order in which elements cover each other. Init must succeed before the first Draw.
 */
#include "engine/render/gl/gl_ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

#include "engine/core/world.h"
#include "engine/render/gl/gl_program.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/text_measure.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// Every vertex carries its colour and what it samples, so a whole screen of elements is one draw.
constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_kind;
uniform vec2 u_screen;
uniform vec2 u_glyph_texel;
out vec2 v_uv;
out vec4 v_color;
void main() {
  // Glyphs come in atlas pixels, since the atlas may grow while a frame is being built.
  v_uv = a_kind > 0.5 && a_kind < 1.5 ? a_uv * u_glyph_texel : a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Premultiplied throughout: a plain colour, a glyph's coverage, or a sprite's texel tinted by the colour. Built once
// for each kind: a software rasteriser would otherwise sample both pictures for every pixel of every element.
constexpr const char* kUiFragment = R"(precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_glyphs;
uniform sampler2D u_sprites;
out vec4 o_color;
void main() {
  vec4 color = vec4(v_color.rgb * v_color.a, v_color.a);
#if KIND == 2
  color *= texture(u_sprites, v_uv);
#elif KIND == 1
  color *= texture(u_glyphs, v_uv).r;
#endif
  o_color = color;
}
)";

// The attribute pointers in Init and the insert in Brush::Vertex follow this layout, and Build
// reads the kind as a vertex's last float, so the four change together.
constexpr int kUiFloats = 9;  // x, y, u, v, r, g, b, a, kind
// The same numbers select the KIND branch of the fragment shader and index programs_; the vertex
// shader also tests for the glyph value.
constexpr float kPlain = 0.0f, kGlyph = 1.0f, kSprite = 2.0f;

// Canvas units: thick enough to read as a mark around a choice at phone sizes.
constexpr float kOutlineWidth = 8.0f;
// The caret blinks once a second, shown for the first part of it.
constexpr double kCaretPeriod = 1.0, kCaretShown = 0.6;

// Where a line of text starts inside its rectangle for the element's alignment: x of the pen, y of the baseline.
glm::vec2 LineOrigin(const UiRect& r, TextAlignment a, float width, float ascent, float block, int line,
                     float line_height) {
  // Relies on the enum running left to right, then top to bottom: value 5 gives column 2 and row
  // 1, so right and middle.
  const int column = static_cast<int>(a) % 3;  // left, centre, right
  const int row = static_cast<int>(a) / 3;     // upper, middle, lower
  const float x = column == 0 ? r.min.x : column == 1 ? r.center().x - width / 2.0f : r.max.x - width;
  const float top = row == 0 ? r.max.y : row == 1 ? r.center().y + block / 2.0f : r.min.y + block;
  return {x, top - ascent - static_cast<float>(line) * line_height};
}

// Yields at least one line: empty text gives one empty line, and "a\n" gives "a" and an empty one,
// so a caret has a line to stand on. The views point into the text and must not outlive it.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

}  // namespace

// Appends turned, coloured triangles to a vertex list it does not own. A copy writes to the same
// list and keeps the same turn, which AddText uses for its backdrop. The colour is stored
// unmultiplied, as the shader multiplies by alpha.
struct GlUiRenderer::Brush {
  std::vector<float>& out;
  Color color;
  float kind = kPlain;
  glm::vec2 pivot{0.0f};
  float cos_a = 1.0f, sin_a = 0.0f;

  void Turn(float degrees, glm::vec2 about) {
    pivot = about;
    const float a = glm::radians(degrees);
    cos_a = std::cos(a);
    sin_a = std::sin(a);
  }
  void Vertex(glm::vec2 p, glm::vec2 uv) {
    const glm::vec2 d = p - pivot;
    // Counterclockwise for positive angles, as y grows upwards: 90 degrees takes an offset of (1,
    // 0) from the pivot to (0, 1). Until Turn is called, cosine 1 and sine 0 leave points where
    // they are.
    const glm::vec2 q = pivot + glm::vec2(cos_a * d.x - sin_a * d.y, sin_a * d.x + cos_a * d.y);
    out.insert(out.end(), {q.x, q.y, uv.x, uv.y, color.r, color.g, color.b, color.a, kind});
  }
  void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 uv_a, glm::vec2 uv_b, glm::vec2 uv_c) {
    Vertex(a, uv_a);
    Vertex(b, uv_b);
    Vertex(c, uv_c);
  }
  void Quad(glm::vec2 lo, glm::vec2 hi, glm::vec2 uv_lo = {0, 0}, glm::vec2 uv_hi = {0, 0}) {
    // Callers lean on this to drop empty or inverted pieces, such as letterbox strips with no
    // width and nine-slice parts with no middle.
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    Triangle(lo, {hi.x, lo.y}, hi, uv_lo, {uv_hi.x, uv_lo.y}, uv_hi);
    Triangle(lo, hi, {lo.x, hi.y}, uv_lo, uv_hi, {uv_lo.x, uv_hi.y});
  }
};

GlUiRenderer::~GlUiRenderer() {
  // Uninstalled only while it is still this renderer's own, so a measurer installed later by
  // someone else stays, and no pointer to the dying glyphs_ is left behind.
  if (InstalledTextMeasurer() == &glyphs_) InstallTextMeasurer(nullptr);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  for (const GLuint program : programs_) {
    if (program) glDeleteProgram(program);
  }
}

bool GlUiRenderer::Init(std::string& error) {
  for (int kind = 0; kind < kKinds; ++kind) {
    // GLSL wants #version before anything else, so the KIND define goes between it and the shared
    // source.
    const std::string fragment = "#version 300 es\n#define KIND " + std::to_string(kind) + "\n" + kUiFragment;
    programs_[kind] = LinkProgram(kUiVertex, fragment.c_str(), error);
    if (!programs_[kind]) return false;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Offsets in floats are 0 for position, 2 for texture coordinates, 4 for colour and 8 for kind;
  // the vertex array remembers them together with the buffer.
  const GLsizei stride = kUiFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(8 * sizeof(float)));
  glBindVertexArray(0);
  sprites_.Init();
  if (!glyphs_.Load(DefaultFontFiles(), error)) return false;
  // Comes after the fonts have loaded, so a failed Init never installs a measurer without them.
  InstallTextMeasurer(&glyphs_);
  return true;
}

void GlUiRenderer::AddLetterboxBars(World& world, int width, int height) {
  // The bars take the colour the frame was cleared with, so a letterboxed screen looks framed, not cut.
  GLfloat clear[4] = {0, 0, 0, 1};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  Brush brush{bars_, {clear[0], clear[1], clear[2], 1.0f}};
  const glm::vec2 screen{static_cast<float>(width), static_cast<float>(height)};
  for (const Canvas* canvas : world.GetSystem<UiSystem>().root_canvases()) {
    if (canvas->scale_mode() != CanvasScaleMode::Letterbox) continue;
    const UiRect area =
        canvas->MappingFor(width, height).ToScreen(UiRect{{0.0f, 0.0f}, canvas->reference_resolution()});
    // Left and right strips run the full height; the lower and upper ones fill only the width
    // between them. On a 1000x500 screen with an area from x 100 to 900 at full height, the sides
    // are 100 wide each and the other two have no height, so Quad drops them.
    brush.Quad({0.0f, 0.0f}, {area.min.x, screen.y});
    brush.Quad({area.max.x, 0.0f}, screen);
    brush.Quad({area.min.x, 0.0f}, {area.max.x, area.min.y});
    brush.Quad({area.min.x, area.max.y}, {area.max.x, screen.y});
  }
}

void GlUiRenderer::AddImage(const Image& image, const UiDrawItem& item, Brush& brush) {
  // No sprite, or one the atlas has no room for, leaves region null: the image becomes a plain
  // rectangle in its colour.
  const GlSpriteAtlas::Region* region = image.sprite() ? sprites_.Find(*image.sprite()) : nullptr;
  const UiRect rect = image.DrawRect(item.screen_rect, region ? region->size.x / region->size.y : 0.0f);
  const glm::vec2 size = rect.size();
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  brush.kind = region ? kSprite : kPlain;
  const auto uv = [&](glm::vec2 fraction) { return region ? region->UvAt(fraction) : glm::vec2(0.0f); };
  const auto at = [&](glm::vec2 fraction) { return rect.min + size * fraction; };

  if (image.fill_method() == FillMethod::Radial) {
    const std::vector<glm::vec2> fan = image.RadialFillFan();
    // Point 0 is shared by all triangles, so n points make n - 2 of them. Writing the test as i +
    // 1 < size also keeps a fan of fewer than three points from drawing, without unsigned
    // wraparound.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
      brush.Triangle(at(fan[0]), at(fan[i]), at(fan[i + 1]), uv(fan[0]), uv(fan[i]), uv(fan[i + 1]));
    }
    return;
  }
  const UiRect filled = image.FilledRect(rect);
  if (region && region->slice > 0.0f) {
    // Nine parts: the corners keep their size on the screen, the edges stretch one way, the middle both.
    const glm::vec2 border = glm::min(region->slice * item.scale, filled.size() * 0.5f);
    // The same border as a fraction of the picture: a slice of 16 in a 64 pixel picture cuts at
    // 0.25 and 0.75.
    const glm::vec2 cut = glm::vec2(region->slice) / region->size;
    // The border was capped at half the filled size so opposite edges cannot cross. A slice of 16
    // at scale 2 wants 32 pixels, but a bar 40 high gets 20 from each side, and the middle row
    // vanishes in Quad.
    const float xs[] = {filled.min.x, filled.min.x + border.x, filled.max.x - border.x, filled.max.x};
    const float ys[] = {filled.min.y, filled.min.y + border.y, filled.max.y - border.y, filled.max.y};
    const float us[] = {0.0f, cut.x, 1.0f - cut.x, 1.0f};
    const float vs[] = {0.0f, cut.y, 1.0f - cut.y, 1.0f};
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        brush.Quad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, uv({us[column], vs[row]}),
                   uv({us[column + 1], vs[row + 1]}));
      }
    }
    return;
  }
  // The filled part shows the matching part of the picture, so a bar reveals its picture rather than squeezing it.
  brush.Quad(filled.min, filled.max, uv((filled.min - rect.min) / size), uv((filled.max - rect.min) / size));
}

// Lays out all lines first, as the backdrop needs the bounds of every glyph, then emits backdrop,
// glyphs and caret in that order so each covers the one before. Leaves the brush's kind changed,
// so a brush serves one item.
void GlUiRenderer::AddText(const Text& text, const UiDrawItem& item, Brush& brush, bool caret) {
  const UiRect& r = item.screen_rect;
  // The smaller of the two scales keeps the letters in proportion when the item is scaled
  // unevenly.
  float size = text.font_size() * std::min(item.scale.x, item.scale.y);
  // A rectangle with no width is a point the text hangs from, so only a real width makes the text shrink.
  if (r.width() > 0.0f) size = FittedFontSize(text.text(), size, r.width());
  if (size <= 0.0f) return;
  const std::vector<std::string_view> lines = Lines(text.text());
  const float ascent = glyphs_.Ascent(size), descent = glyphs_.Descent(size);
  const float line_height = ascent + descent;
  const float block = line_height * static_cast<float>(lines.size());
  quads_.clear();
  glm::vec2 pen_end{0.0f};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float width = glyphs_.LineWidth(lines[i], size);
    const glm::vec2 origin = LineOrigin(r, text.alignment(), width, ascent, block, static_cast<int>(i), line_height);
    glyphs_.Layout(lines[i], size, origin, quads_);
    // After the loop this is the end of the last line, where the caret goes; for empty text it is
    // the line's origin.
    pen_end = origin + glm::vec2(width, 0.0f);
  }
  if (text.backdrop().a > 0.0f && !quads_.empty()) {
    // Round the letters' box with a margin of a fraction of the size, under them in the same run.
    glm::vec2 lo = quads_.front().min, hi = quads_.front().max;
    for (const GlyphAtlas::Quad& q : quads_) {
      lo = glm::min(lo, q.min);
      hi = glm::max(hi, q.max);
    }
    const glm::vec2 margin{size * 0.35f, size * 0.15f};
    Brush plate = brush;
    plate.kind = kPlain;
    // The backdrop's alpha is multiplied by the item's, so it fades together with its text.
    plate.color = {text.backdrop().r, text.backdrop().g, text.backdrop().b, text.backdrop().a * item.color.a};
    plate.Quad(lo - margin, hi + margin);
  }
  brush.kind = kGlyph;
  for (const GlyphAtlas::Quad& q : quads_) brush.Quad(q.min, q.max, q.uv_min, q.uv_max);
  if (caret) {
    brush.kind = kPlain;
    // Size 40 gives a caret 3.2 pixels wide, while size 20 would give 1.6 and is raised to 2.
    const float thickness = std::max(2.0f, size * 0.08f);
    brush.Quad({pen_end.x + thickness * 0.5f, pen_end.y - descent}, {pen_end.x + thickness * 1.5f, pen_end.y + ascent});
  }
}

void GlUiRenderer::AddOutline(const UiDrawItem& item, Brush& brush) {
  // Over the edge, half in and half out, so it shows against the button and against what lies around it.
  const glm::vec2 half = glm::max(kOutlineWidth * item.scale * 0.5f, glm::vec2(1.0f));
  // At scale 0.5 half the width is 8 * 0.5 * 0.5 = 2 pixels, so the outline reaches from 2 outside
  // the rectangle to 2 inside it. The lower and upper bars own the corners and the side bars fit
  // between them, so a translucent outline does not darken there.
  const glm::vec2 lo = item.screen_rect.min - half, hi = item.screen_rect.max + half;
  const glm::vec2 in_lo = item.screen_rect.min + half, in_hi = item.screen_rect.max - half;
  brush.kind = kPlain;
  brush.Quad(lo, {hi.x, in_lo.y});
  brush.Quad({lo.x, in_hi.y}, hi);
  brush.Quad({lo.x, in_lo.y}, {in_lo.x, in_hi.y});
  brush.Quad({in_hi.x, in_lo.y}, {hi.x, in_hi.y});
}

void GlUiRenderer::Build(const std::vector<UiDrawItem>& items, const Text* edited_text, bool caret_shown) {
  batches_.clear();
  // The bars come first, under every element, and belong to a run clipped to the whole window. The
  // built size must therefore be set before this is called.
  vertices_ = bars_;
  UiRect clip_of_run{{0.0f, 0.0f}, {static_cast<float>(built_width_), static_cast<float>(built_height_)}};
  std::size_t run_begin = 0;  // in vertices
  // One batch per stretch of vertices of one kind in a run of one clip rectangle, in the order laid down.
  const auto end_run = [&] {
    const std::size_t count = vertices_.size() / kUiFloats;
    for (std::size_t first = run_begin; first < count;) {
      const float kind = vertices_[first * kUiFloats + kUiFloats - 1];
      std::size_t end = first + 1;
      while (end < count && vertices_[end * kUiFloats + kUiFloats - 1] == kind) ++end;
      // Adding a half rounds the stored float to its whole number, and the clamp keeps it a valid
      // index into programs_.
      batches_.push_back(Batch{clip_of_run, std::clamp(static_cast<int>(kind + 0.5f), 0, kKinds - 1),
                               static_cast<GLint>(first), static_cast<GLsizei>(end - first)});
      first = end;
    }
    run_begin = count;
  };
  for (const UiDrawItem& item : items) {
    // Skipped before the clip is compared, so an invisible item does not split a run.
    if (item.color.a <= 0.0f) continue;
    if (!(item.screen_clip == clip_of_run)) {
      // Must come before the clip is replaced, since it stamps the finished batches with the
      // current one.
      end_run();
      clip_of_run = item.screen_clip;
    }
    // A new brush for each item, so no turn or kind carries over from the one before.
    Brush brush{vertices_, item.color};
    brush.Turn(item.rotation_degrees, item.screen_pivot);
    if (item.kind == UiDrawKind::Outline) {
      AddOutline(item, brush);
    } else if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
      AddImage(*image, item, brush);
    } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
      AddText(*text, item, brush, caret_shown && text == edited_text);
    }
  }
  // Closes the last run; without it the vertices since the last change of clip would have no
  // batch.
  end_run();
  // Glyphs met for the first time while building are in the atlas now, not yet in its texture.
  glyphs_.Upload();
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
               GL_DYNAMIC_DRAW);
}

int GlUiRenderer::Draw(World& world, int width, int height) {
  ++frames_;
  UiSystem& ui = world.GetSystem<UiSystem>();
  const std::vector<UiDrawItem> items = ui.CollectDrawables();
  bars_.clear();
  AddLetterboxBars(world, width, height);
  const InputField* editing = ui.focused_field();
  const Text* edited_text = editing && editing->editing() ? editing->text_view() : nullptr;
  // At 2.3 seconds the remainder 0.3 is below 0.6 and the caret shows; at 2.7 it is hidden.
  const bool caret_shown = std::fmod(world.time().unscaled_time, kCaretPeriod) < kCaretShown;

  looks_.clear();
  looks_.reserve(items.size());
  // Copies what Build reads from the graphics themselves. A property that starts to affect the
  // vertices has to be recorded here too, or changing it alone will not trigger a rebuild.
  for (const UiDrawItem& item : items) {
    Look look;
    look.item = item;
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
      look.sprite = image->sprite();
      look.fill_method = static_cast<int>(image->fill_method());
      look.fill_amount = image->fill_amount();
      look.fill_origin = image->fill_origin();
      look.fill_clockwise = image->fill_clockwise();
      look.preserve_aspect = image->preserve_aspect();
    } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
      look.text = text->text();
      look.font_size = text->font_size();
      look.alignment = static_cast<int>(text->alignment());
      look.backdrop = text->backdrop();
      // Part of the comparison, so each blink causes a rebuild while a field is edited, and none
      // otherwise.
      look.caret = caret_shown && text == edited_text;
    }
    looks_.push_back(std::move(look));
  }
  if (width != built_width_ || height != built_height_ || looks_ != built_looks_ || bars_ != built_bars_) {
    built_width_ = width;
    built_height_ = height;
    // Swapping keeps both lists' storage for reuse; looks_ now holds the old ones and is cleared
    // by the next Draw.
    built_looks_.swap(looks_);
    built_bars_.swap(bars_);
    // The swap left the previous bars in bars_, and Build starts its vertices from bars_, so the
    // new ones are copied back.
    bars_ = built_bars_;
    Build(items, edited_text, caret_shown);
    ++rebuilds_;
  }
  if (batches_.empty()) return 0;

  // Elements layer by draw order alone, so depth must not reject them. Depth testing and culling
  // are still off on return, while blending and the scissor test are switched off again.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  // Read after Build, which may have grown the glyph atlas. The kept vertices hold glyph positions
  // in atlas pixels, and this scale turns them into texture coordinates on every draw.
  const glm::vec2 texel = glyphs_.texel_size();
  for (const GLuint program : programs_) {
    glUseProgram(program);
    glUniform2f(UniformAt(program, "u_screen"), static_cast<float>(width), static_cast<float>(height));
    glUniform2f(UniformAt(program, "u_glyph_texel"), texel.x, texel.y);
    // The sampler numbers match the texture units bound below: glyphs on 0, sprites on 1.
    glUniform1i(UniformAt(program, "u_glyphs"), 0);
    glUniform1i(UniformAt(program, "u_sprites"), 1);
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, sprites_.texture());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, glyphs_.texture());
  glBindVertexArray(vao_);
  int draw_calls = 0;
  for (const Batch& batch : batches_) {
    // Scissor boxes count from the bottom left like the vertices, so y needs no flip. GL rejects a
    // negative size and would keep the previous box, hence an inverted clip becomes an empty one.
    glScissor(static_cast<GLint>(batch.clip.min.x), static_cast<GLint>(batch.clip.min.y),
              static_cast<GLsizei>(std::max(0.0f, batch.clip.width())),
              static_cast<GLsizei>(std::max(0.0f, batch.clip.height())));
    glUseProgram(programs_[batch.kind]);
    glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    ++draw_calls;
  }
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  return draw_calls;
}

}  // namespace engine
