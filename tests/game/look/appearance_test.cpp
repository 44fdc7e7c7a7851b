// A player's pictures and how the figure wears them: every pattern the team data names is painted, the skin
// picture leaves the tone to the registry's colour, the face shows its features on the front, the mask is clear
// where it covers nothing, and the shirt number reads the same on a mirrored left-hander as on a right-hander.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture_painter.h"
#include "game/look/appearance_digits.h"
#include "game/look/appearance_meshes.h"
#include "game/look/appearance_number_facing.h"
#include "game/look/appearance_painters.h"
#include "game/squads/appearance_layout.h"
#include "tests/game/squads/squads_fixture.h"

namespace {

engine::Pixels Paint(const engine::TextureRef& texture) {
  engine::Pixels out;
  std::string why;
  EXPECT_TRUE(engine::TexturePainters::Paint(*texture, out, why)) << texture->pattern << ": " << why;
  return out;
}

// What a picture shows at (u, v), wrapping as the renderer repeats it.
engine::Color Sample(const engine::Pixels& p, float u, float v) {
  const float wu = u - std::floor(u), wv = v - std::floor(v);
  const int x = std::min(p.width - 1, static_cast<int>(wu * static_cast<float>(p.width)));
  const int y = std::min(p.height - 1, static_cast<int>(wv * static_cast<float>(p.height)));
  return p.At(x, y);
}

bool Near(const engine::Color& a, const engine::Color& b) {
  return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f &&
         std::fabs(a.a - b.a) < 0.02f;
}

class AppearanceTest : public SquadsTest {
 protected:
  AppearanceTest() { appearance::RegisterAppearancePainters(); }
};

TEST_F(AppearanceTest, EveryPictureOfEveryShippedPlayerAndTeamIsPainted) {
  for (const Team& t : teams->_teams) {
    for (const engine::TextureRef& tex : {t.teamUniform, t.teamKit}) EXPECT_FALSE(Paint(tex).empty());
    for (const PlayerRef& p : t._squad) {
      for (const engine::TextureRef& tex :
           {p->_bodyTexture, p->_faceTexture, p->_faceMaskTexture, p->_playerNumberTexture}) {
        if (tex) {
          EXPECT_FALSE(Paint(tex).empty()) << tex->name;
        }
      }
    }
  }
}

TEST_F(AppearanceTest, TheUniformAndKitShowTheTeamColoursWhereTheirPartsLook) {
  const engine::Color shirt{0.1f, 0.2f, 0.7f, 1}, trousers{0.9f, 0.9f, 0.85f, 1}, trim{0.9f, 0.7f, 0.1f, 1};
  const engine::Pixels uniform = Paint(engine::MakeTexture("u", "uniform", {shirt, trousers, trim}));
  const auto mid = [](const appearance::UvRect& r, float fu, float fv) {
    return std::make_pair(r.u0 + (r.u1 - r.u0) * fu, r.v0 + (r.v1 - r.v0) * fv);
  };
  const auto close = [](const engine::Color& a, const engine::Color& b) {
    return std::fabs(a.r - b.r) < 0.12f && std::fabs(a.g - b.g) < 0.12f && std::fabs(a.b - b.b) < 0.12f;
  };
  struct Spot {
    const char* what;
    appearance::UvRect region;
    float fu, fv;
    engine::Color expected;
  };
  for (const Spot& s : {Spot{"shirt's back", appearance::kShirt, 0.5f, 0.5f, shirt},
                        Spot{"collar", appearance::kShirt, 0.5f, 0.98f, trim},
                        Spot{"trousers' front", appearance::kTrousers, 0.0f, 0.5f, trousers}}) {
    const auto [u, v] = mid(s.region, s.fu, s.fv);
    EXPECT_TRUE(close(Sample(uniform, u, v), s.expected)) << s.what;
  }
  const engine::Color pads{0.95f, 0.95f, 0.95f, 1}, helmet{0.1f, 0.1f, 0.3f, 1};
  const engine::Pixels kit = Paint(engine::MakeTexture("k", "kit", {pads, helmet, trim}));
  const auto [hu, hv] = mid(appearance::kHelmet, 0.5f, 0.5f);
  EXPECT_TRUE(close(Sample(kit, hu, hv), helmet));
}

TEST_F(AppearanceTest, SkinIsLeftToTheToneAndTheFaceHasItsFeaturesOnTheFront) {
  const engine::Pixels skin = Paint(engine::MakeTexture("s", "skin", {}, 3));
  for (const engine::Color& c : {skin.At(0, 0), skin.At(17, 9)}) EXPECT_GT(std::min({c.r, c.g, c.b}), 0.9f);

  const engine::Color hair{0.5f, 0.2f, 0.05f, 1.0f};
  const engine::Pixels face = Paint(engine::MakeTexture("f", "face", {hair}, 0));
  // The crown is hair; the cheek is skin (white, toned by the material); the eyes are on the front only.
  EXPECT_TRUE(Near(face.At(5, face.height - 1), hair) || face.At(5, face.height - 1).r < 0.6f);
  EXPECT_GT(Sample(face, appearance::kFaceFrontU + 0.1f, 0.5f).r, 0.9f);
  // The eyes: dark pixels at eye height, close either side of the nose.
  int eyes = 0;
  for (int x = 0; x < face.width; ++x) {
    const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(face.width);
    if (std::fabs(u - appearance::kFaceFrontU) > 0.15f) continue;
    for (int y = face.height / 2; y < face.height * 2 / 3; ++y) eyes += face.At(x, y).r < 0.3f ? 1 : 0;
  }
  EXPECT_GT(eyes, 0);
}

TEST_F(AppearanceTest, EachFaceMaskIsClearWhereItCoversNothing) {
  for (int variant = 0; variant < 5; ++variant) {
    SCOPED_TRACE(variant);
    const engine::Pixels mask = Paint(engine::MakeTexture("m" + std::to_string(variant), "face_mask", {}, variant));
    int covered = 0;
    for (int y = 0; y < mask.height; ++y) {
      for (int x = 0; x < mask.width; ++x) covered += mask.At(x, y).a > 0.1f ? 1 : 0;
    }
    EXPECT_GT(covered, 0);
    EXPECT_LT(covered, mask.width * mask.height / 3);
    EXPECT_EQ(mask.At(0, mask.height / 2).a, 0.0f);  // the back of the head
  }
}

// The number as someone standing behind the player reads it, left to right across the patch's middle row: the
// patch's uv at each place, through the material's scale and offset, into the picture.
std::string ReadAcross(const engine::Pixels& number, const engine::Mesh& patch, bool mirrored,
                       const engine::Material& m) {
  // Behind the player, looking the way he faces, the viewer's right is the player's +x (a view draws the camera's
  // right on the screen's right); a mirrored model swaps them.
  float u_left = 0.0f, u_right = 0.0f, x_min = 1e9f, x_max = -1e9f;
  for (std::size_t i = 0; i < patch.vertex_count(); ++i) {
    const float x = patch.positions[i].x * (mirrored ? -1.0f : 1.0f);
    if (x < x_min) x_min = x, u_left = patch.uvs[i].x;  // the viewer's left is the smallest x
    if (x > x_max) x_max = x, u_right = patch.uvs[i].x;
  }
  std::string row;
  for (int k = 0; k < 40; ++k) {
    const float t = (static_cast<float>(k) + 0.5f) / 40.0f;
    const float u = (u_left + (u_right - u_left) * t) * m.texture_scale.x + m.texture_offset.x;
    row += Sample(number, u, 0.5f).r > 0.5f ? '#' : '.';
  }
  return row;
}

TEST_F(AppearanceTest, TheShirtNumberReadsTheSameOnAMirroredLeftHander) {
  CharacterStats& model = Model("batsman");
  model.object().AddComponent<engine::Animator>();
  auto player = std::make_shared<PlayerStats>(*team(0)._players[0]);
  player->_playerNumberTexture =
      engine::MakeTexture("n/42", "number", {engine::Color::White(), {0.1f, 0.2f, 0.6f, 1.0f}}, 42);
  model._playerStats = player;
  model.ApplyPhyisque();
  const engine::Pixels number = Paint(player->_playerNumberTexture);
  const engine::Mesh patch = appearance::NumberPatch();

  // The picture as painted, read left to right: what the number must read as.
  std::string painted;
  for (int k = 0; k < 40; ++k) {
    const float t = (static_cast<float>(k) + 0.5f) / 40.0f;
    painted += Sample(number, appearance::kNumberU0 + (appearance::kNumberU1 - appearance::kNumberU0) * t, 0.5f).r > 0.5f
                   ? '#'
                   : '.';
  }
  ASSERT_NE(painted.find('#'), std::string::npos) << painted;

  model.changeBack();
  EXPECT_EQ(model.mShirts.materials[1].texture_offset, glm::vec2(1.1f, 0.0f));
  EXPECT_EQ(model.mShirts.materials[1].texture_scale, glm::vec2(-1.0f, 1.0f));
  EXPECT_EQ(ReadAcross(number, patch, false, model.mShirts.materials[1]), painted) << "right-handed";
  // Without the turn, the number would read backwards.
  EXPECT_NE(ReadAcross(number, patch, false, engine::Material{}), painted);

  model.object().transform().set_local_scale({-1.0f, 1.0f, 1.0f});
  model.changeBack();
  EXPECT_EQ(model.mShirts.materials[1].texture_offset, glm::vec2(0.0f));
  EXPECT_EQ(model.mShirts.materials[1].texture_scale, glm::vec2(1.0f));
  EXPECT_EQ(ReadAcross(number, patch, true, model.mShirts.materials[1]), painted) << "left-handed";
}

TEST_F(AppearanceTest, TheWatcherTurnsTheNumberWhenTheMirrorOrTheNumberSlotChanges) {
  CharacterStats& model = Model("bowler");
  model.object().AddComponent<engine::Animator>();
  ShirtNumberFacing& facing = model.object().AddComponent<ShirtNumberFacing>();
  facing.model = &model;
  const PlayerStats& base = *team(1)._players[2];
  auto with = std::make_shared<PlayerStats>(base), without = std::make_shared<PlayerStats>(base);
  with->_playerNumberTexture = engine::MakeTexture("n/9", "number", {}, 9);
  without->_playerNumberTexture = nullptr;

  model._playerStats = with;
  model.ApplyPhyisque();
  model.object().transform().set_local_scale({-1.0f, 1.0f, 1.0f});
  EXPECT_FALSE(facing.Check());  // left-handed and unturned: nothing to do
  model.object().transform().set_local_scale({1.0f, 1.0f, 1.0f});
  EXPECT_TRUE(facing.Check());
  EXPECT_LT(model.mShirts.materials[1].texture_scale.x, 0.0f);
  EXPECT_FALSE(facing.Check());

  // A player without a number drops the slot; the next one with a number gets a fresh, unturned slot back.
  model._playerStats = without;
  model.ApplyPhyisque();
  EXPECT_FALSE(facing.Check());
  model._playerStats = with;
  model.ApplyPhyisque();
  EXPECT_TRUE(facing.Check());
  EXPECT_EQ(model.mShirts.materials[1].texture_offset.x, 1.1f);
}

TEST_F(AppearanceTest, TheMaskIsDrawnSeeThroughOnlyForAPlayerWithOneAndTheBatKeepsItsOwnDesign) {
  CharacterStats& model = Model("figure");
  auto& face = model.mFace.object->AddComponent<engine::MeshRenderer>();
  auto& mask = model.mFace.object->AddComponent<engine::MeshRenderer>();
  auto& bat = model.mBat.object->AddComponent<engine::MeshRenderer>();
  model.mFace.renderers.push_back(&face);
  model.mFace.overlay_renderers.push_back(&mask);
  model.mBat.renderers.push_back(&bat);
  engine::Material willow;
  willow.color = {0.9f, 0.8f, 0.6f, 1.0f};
  bat.materials = {willow};
  auto player = std::make_shared<PlayerStats>(*team(0)._players[3]);
  player->_faceMaskTexture = engine::MakeTexture("mask/beard", "face_mask", {}, 0);
  model._playerStats = player;
  model.ApplyPhyisque();
  ASSERT_EQ(face.materials.size(), 1u);
  EXPECT_EQ(face.materials[0].texture, player->_faceTexture);
  EXPECT_FALSE(face.materials[0].transparent);
  ASSERT_EQ(mask.materials.size(), 1u);
  EXPECT_EQ(mask.materials[0].texture, player->_faceMaskTexture);
  EXPECT_TRUE(mask.materials[0].transparent);
  EXPECT_TRUE(mask.enabled());
  // A player without a mask: the overlay is not drawn at all, so no earlier mask shows.
  auto bare = std::make_shared<PlayerStats>(*player);
  bare->_faceMaskTexture = nullptr;
  model._playerStats = bare;
  model.ApplyPhyisque();
  EXPECT_FALSE(mask.enabled());
  EXPECT_TRUE(face.enabled());
  EXPECT_EQ(bat.materials.size(), 1u);
  EXPECT_EQ(bat.materials[0].color, willow.color);
  model.mBat.SetShown(false);
  model.ShowDress();
  EXPECT_FALSE(bat.enabled());
}

// A figure seen small is drawn with its pieces' far cut: each must wear the same slots over the same picture
// regions, or a fielder would change kit as he runs away.
TEST(AppearancePieces, EachFarCutKeepsItsPiecesSlotsAndPicturesWithFewerTriangles) {
  std::size_t near_triangles = 0, far_triangles = 0;
  const auto uv_box = [](const engine::Mesh& m) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec2& uv : m.uvs) {
      lo = glm::min(lo, uv);
      hi = glm::max(hi, uv);
    }
    return std::pair{lo, hi};
  };
  for (const appearance::FigurePiece& piece : appearance::FigurePieces()) {
    ASSERT_TRUE(piece.mesh && piece.far_mesh) << piece.joint;
    const engine::Mesh &near = *piece.mesh, &far = *piece.far_mesh;
    ASSERT_EQ(far.submeshes.size(), near.submeshes.size()) << piece.joint;
    const auto [near_lo, near_hi] = uv_box(near);
    const auto [far_lo, far_hi] = uv_box(far);
    EXPECT_NEAR(far_lo.x, near_lo.x, 1e-4f) << piece.joint;
    EXPECT_NEAR(far_lo.y, near_lo.y, 1e-4f) << piece.joint;
    EXPECT_NEAR(far_hi.x, near_hi.x, 1e-4f) << piece.joint;
    EXPECT_NEAR(far_hi.y, near_hi.y, 1e-4f) << piece.joint;
    EXPECT_LE(far.triangle_count(), near.triangle_count()) << piece.joint;
    near_triangles += near.triangle_count();
    far_triangles += far.triangle_count();
  }
  EXPECT_LT(far_triangles, near_triangles);
}

TEST(AppearanceDigits, EveryDigitHasItsOwnShapeAndNumbersCentre) {
  for (int a = 0; a < 10; ++a) {
    for (int b = a + 1; b < 10; ++b) {
      bool differ = false;
      for (int y = 0; y < appearance::kDigitHeight; ++y) {
        for (int x = 0; x < appearance::kDigitWidth; ++x)
          differ |= appearance::DigitPixel(a, x, y) != appearance::DigitPixel(b, x, y);
      }
      EXPECT_TRUE(differ) << a << " and " << b;
    }
  }
  EXPECT_FALSE(appearance::DigitPixel(10, 0, 0));
  engine::Pixels p = engine::Pixels::Filled(40, 20, engine::Color::Black());
  appearance::DrawNumber(p, 88, 20, 10, 1, engine::Color::White(), engine::Color::Clear());
  int left = 0, right = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) (x < 20 ? left : right) += p.At(x, y).r > 0.5f ? 1 : 0;
  }
  EXPECT_GT(left, 0);
  EXPECT_NEAR(left, right, 3);  // "88" is symmetric about its centre
}

}  // namespace
