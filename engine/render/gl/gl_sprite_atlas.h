#pragma once
// The UI's sprites in one RGBA texture, so a screen of pictures, glyphs and plain rectangles stays one draw per
// clip rectangle. A sprite is painted (sprite_painter.h) and packed the first time it is drawn, cached under its
// name, colours and size; texels are premultiplied so soft edges blend cleanly.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <GLES3/gl3.h>
#include <glm/vec2.hpp>

namespace engine {

struct Sprite;

class GlSpriteAtlas {
 public:
  struct Region {
    glm::vec2 uv_min{0.0f};  // texture coordinates of the picture's bottom-left corner
    glm::vec2 uv_max{0.0f};  // and of its top-right one
    glm::vec2 size{0.0f};    // pixels painted
    float slice = 0.0f;      // pixels along each edge kept unstretched
    // Where a point given as fractions of the picture (0,0 bottom left) is in the texture.
    glm::vec2 UvAt(glm::vec2 fraction) const { return uv_min + (uv_max - uv_min) * fraction; }
  };

  GlSpriteAtlas() = default;
  ~GlSpriteAtlas();
  GlSpriteAtlas(const GlSpriteAtlas&) = delete;
  GlSpriteAtlas& operator=(const GlSpriteAtlas&) = delete;

  void Init();
  GLuint texture() const { return texture_; }
  // The sprite's picture in the atlas, painted on first use; null once the atlas has no room for it (it is then
  // drawn as a plain rectangle, and the log says so once).
  const Region* Find(const Sprite& sprite);

 private:
  static constexpr int kSide = 2048;
  static constexpr int kGap = 2;  // transparent texels between pictures, so filtering never reaches a neighbour

  std::unordered_map<std::string, Region> regions_;
  std::unordered_set<std::string> unplaced_;  // not painted again every frame once they found no room
  int pen_x_ = kGap, pen_y_ = kGap, shelf_ = 0;
  bool warned_full_ = false;
  GLuint texture_ = 0;
};

}  // namespace engine
