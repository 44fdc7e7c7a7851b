// The big screen's picture in the renderer's texture cache, on a display of the tests' own: a new revision of the
// score is painted again into the same texture, never into a new one, and the same revision is never repainted.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/gl_texture_cache.h"
#include "engine/render/texture_painter.h"
#include "game/look/stadium/big_screen.h"
#include "tests/engine/window/window_fixture.h"

namespace {

class BigScreenPaint : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    engine::TexturePainters::Register(BigScreenScore::kPattern, &BigScreenScore::Paint);
  }

  static engine::TextureRef Score(std::string text, std::uint32_t revision) {
    auto desc = std::make_shared<engine::TextureDesc>();
    desc->name = "score_board/test";
    desc->pattern = BigScreenScore::kPattern;
    desc->colors = {{0.2f, 0.3f, 0.8f, 1.0f}, {0.9f, 0.7f, 0.1f, 1.0f}};
    desc->text = std::move(text);
    desc->revision = revision;
    return desc;
  }
  // The texture's pixels as the GPU holds them, read back through a framebuffer.
  static std::vector<std::uint8_t> Read(GLuint texture, const engine::Pixels& like) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(like.width) * static_cast<std::size_t>(like.height) * 4);
    glReadPixels(0, 0, like.width, like.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return rgba;
  }
};

TEST_F(BigScreenPaint, ANewScoreIsPaintedIntoTheSameTexture) {
  engine::GlTextureCache cache;
  const engine::TextureRef first = Score("ALDERMARK\n0/0\nOVERS 0.0 (5)\n", 1);
  const GLuint texture = cache.Get(*first);
  ASSERT_NE(texture, 0u);
  EXPECT_EQ(cache.paints(), 1u);
  EXPECT_EQ(Read(texture, BigScreenScore::Paint(*first)), BigScreenScore::Paint(*first).rgba);

  // Drawn frame after frame at the same revision: painted once.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(cache.Get(*first), texture);
  EXPECT_EQ(cache.paints(), 1u);

  const engine::TextureRef four = Score("ALDERMARK\n4/0\nOVERS 0.1 (5)\n", 2);
  ASSERT_NE(BigScreenScore::Paint(*four).rgba, BigScreenScore::Paint(*first).rgba) << "the score shows";
  EXPECT_EQ(cache.Get(*four), texture) << "the same texture, not a new one";
  EXPECT_EQ(cache.paints(), 2u);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(Read(texture, BigScreenScore::Paint(*four)), BigScreenScore::Paint(*four).rgba);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
