#include "engine/render/gl/gl_ui_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/world.h"
#include "engine/render/gl/gl_program.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// Every vertex carries its colour and whether it is a glyph, so a whole screen of elements is one draw.
constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_glyph;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out float v_glyph;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_glyph = a_glyph;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Plain colour, or the colour with the glyph atlas's coverage as its alpha.
constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
in float v_glyph;
uniform sampler2D u_atlas;
out vec4 o_color;
void main() {
  float coverage = v_glyph > 0.5 ? texture(u_atlas, v_uv).r : 1.0;
  o_color = vec4(v_color.rgb, v_color.a * coverage);
}
)";

constexpr int kUiFloats = 9;  // x, y, u, v, r, g, b, a, glyph

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Where a line of text starts inside its rectangle for the element's alignment: x of the pen, y of the baseline.
glm::vec2 LineOrigin(const UiRect& r, TextAlignment a, float width, float ascent, float descent, float block, int line,
                     float line_height) {
  const int column = static_cast<int>(a) % 3;  // left, centre, right
  const int row = static_cast<int>(a) / 3;     // upper, middle, lower
  const float x = column == 0 ? r.min.x : column == 1 ? r.center().x - width / 2.0f : r.max.x - width;
  const float top = row == 0 ? r.max.y : row == 1 ? r.center().y + block / 2.0f : r.min.y + block;
  (void)descent;
  return {x, top - ascent - static_cast<float>(line) * line_height};
}

}  // namespace

GlUiRenderer::~GlUiRenderer() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (program_) glDeleteProgram(program_);
}

bool GlUiRenderer::Init(std::string& error) {
  program_ = LinkProgram(kUiVertex, kUiFragment, error);
  if (!program_) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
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
  return glyphs_.Load(kFontPath, error);
}

int GlUiRenderer::Draw(World& world, int width, int height) {
  const std::vector<UiDrawItem> items = world.GetSystem<UiSystem>().CollectDrawables();
  if (items.empty()) return 0;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(program_);
  glUniform2f(UniformAt(program_, "u_screen"), static_cast<float>(width), static_cast<float>(height));
  glUniform1i(UniformAt(program_, "u_atlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, glyphs_.texture());
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  int draw_calls = 0;
  std::vector<GlyphAtlas::Quad> quads;
  vertices_.clear();
  // Elements are drawn in order; a run that shares a clip rectangle goes in one draw.
  UiRect clip_of_run{{0.0f, 0.0f}, {-1.0f, -1.0f}};
  const auto flush = [&] {
    if (vertices_.empty()) return;
    glScissor(static_cast<GLint>(clip_of_run.min.x), static_cast<GLint>(clip_of_run.min.y),
              static_cast<GLsizei>(std::max(0.0f, clip_of_run.width())),
              static_cast<GLsizei>(std::max(0.0f, clip_of_run.height())));
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kUiFloats));
    ++draw_calls;
    vertices_.clear();
  };
  for (const UiDrawItem& item : items) {
    if (item.color.a <= 0.0f) continue;
    if (!(item.screen_clip == clip_of_run)) {
      flush();
      clip_of_run = item.screen_clip;
    }
    // Quads turned about the pivot when the element is rotated.
    const float a = glm::radians(item.rotation_degrees);
    const float c = std::cos(a), s = std::sin(a);
    const auto turn = [&](glm::vec2 p) {
      const glm::vec2 d = p - item.screen_pivot;
      return item.screen_pivot + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    };
    bool glyphs = false;
    const Color& k = item.color;
    const auto quad = [&](glm::vec2 lo, glm::vec2 hi, glm::vec2 uv_lo, glm::vec2 uv_hi) {
      const glm::vec2 corners[] = {turn(lo), turn({hi.x, lo.y}), turn(hi), turn({lo.x, hi.y})};
      const glm::vec2 uvs[] = {uv_lo, {uv_hi.x, uv_lo.y}, uv_hi, {uv_lo.x, uv_hi.y}};
      for (const int i : {0, 1, 2, 0, 2, 3}) {
        vertices_.insert(vertices_.end(),
                         {corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, k.r, k.g, k.b, k.a, glyphs ? 1.0f : 0.0f});
      }
    };
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
      const UiRect rect = image->FilledRect(item.screen_rect);
      quad(rect.min, rect.max, {0, 0}, {1, 1});
    } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
      const UiRect own = text->canvas_rect();
      const float scale = own.width() > 0.0f ? item.screen_rect.width() / own.width() : 1.0f;
      const float size = text->font_size() * scale;
      std::vector<std::string> lines;
      std::string line;
      for (const char ch : text->text()) {
        if (ch == '\n') {
          lines.push_back(line);
          line.clear();
        } else {
          line.push_back(ch);
        }
      }
      lines.push_back(line);
      glyphs = true;
      const float ascent = glyphs_.Ascent(size), descent = glyphs_.Descent(size);
      const float line_height = ascent + descent;
      const float block = line_height * static_cast<float>(lines.size());
      quads.clear();
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const glm::vec2 origin = LineOrigin(item.screen_rect, text->alignment(), glyphs_.Width(lines[i], size), ascent,
                                            descent, block, static_cast<int>(i), line_height);
        glyphs_.Layout(lines[i], size, origin, quads);
      }
      for (const GlyphAtlas::Quad& q : quads) quad(q.min, q.max, q.uv_min, q.uv_max);
    }
  }
  flush();
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  return draw_calls;
}

}  // namespace engine
