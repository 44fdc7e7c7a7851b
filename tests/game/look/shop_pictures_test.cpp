// The shop's item pictures: each design of each category is a picture of its prop, and no two designs of a
// category look alike; names outside the shop's designs are left to the sprite table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_painter.h"
#include "game/look/shop_pictures.h"
#include "tests/support/shipped_game_data.h"

namespace {

// Opaque pixels: a drawn prop, not an empty frame or a full panel.
int Covered(const engine::Pixels& p) {
  int n = 0;
  for (std::size_t i = 3; i < p.rgba.size(); i += 4) n += p.rgba[i] == 255;
  return n;
}

TEST(ShopPictures, EveryDesignIsItsOwnPictureOfItsProp) {
  match_build::RegisterShopPictures(ShippedGameData().ground.stumps);
  const engine::Pixels panel = engine::PaintSprite("nobody/drew_this", engine::Color::White(), engine::Color::White(),
                                                   200, 160).pixels;
  struct Category {
    const char* tag;
    int designs;
  };
  for (const Category c : {Category{"bat", 4}, Category{"umpires", 3}, Category{"wickets", 3}}) {
    std::vector<std::vector<std::uint8_t>> seen;
    for (int d = 0; d < c.designs; ++d) {
      SCOPED_TRACE(match_build::ShopPictureName(c.tag, d));
      const engine::Pixels p = engine::PaintSprite(match_build::ShopPictureName(c.tag, d), engine::Color::White(),
                                                   engine::Color::White(), 200, 160).pixels;
      const int covered = Covered(p);
      EXPECT_GT(covered, p.width * p.height / 20) << "something is drawn";
      EXPECT_LT(covered, p.width * p.height / 2) << "a prop, not a filled box";
      for (const auto& other : seen) EXPECT_NE(p.rgba, other) << "looks like another design";
      seen.push_back(p.rgba);
    }
  }
  // Past the designs, another category or a name that is no number: the table's plain panel.
  for (const char* name : {"shop/bat/4", "shop/hats/0", "shop/bat/1x", "shop/bat"}) {
    EXPECT_EQ(engine::PaintSprite(name, engine::Color::White(), engine::Color::White(), 200, 160).pixels.rgba,
              panel.rgba)
        << name;
  }
}

}  // namespace
