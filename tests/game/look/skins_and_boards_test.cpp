// The shop's appliers in the match and the scrolling boards: each applier wears item 0 with nothing stored, the
// stored item when there is one, and item 0 again (with one log line, no crash) for a stored index that names no
// item; a board's picture scrolls back to rest, holds, and scrolls again.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/core/prefs_keys.h"
#include "game/look/bat_skin.h"
#include "game/look/skin_selection.h"
#include "game/look/stadium/rotate_ads.h"
#include "game/look/umpire_skins.h"
#include "game/look/wicket_skins.h"
#include "tests/support/presentation_fixture.h"

namespace {

class SkinsTest : public PresentationTest {
 protected:
  engine::Material Design(float shade) {
    engine::Material m;
    m.color = {shade, shade, shade, 1.0f};
    return m;
  }
  // Three designs told apart by their shade.
  std::vector<engine::Material> Designs() { return {Design(0.1f), Design(0.5f), Design(0.9f)}; }
  engine::MeshRenderer& Renderer(engine::SceneObject& parent, const std::string& name, int slots) {
    engine::SceneObject& o = world.CreateObject(name, &parent);
    auto& r = o.AddComponent<engine::MeshRenderer>();
    std::vector<engine::MeshPiece> pieces;
    for (int k = 0; k < slots; ++k) pieces.push_back({engine::Box({1, 1, 1}), k});
    r.mesh = std::make_shared<const engine::Mesh>(engine::Merged(pieces));
    return r;
  }
};

// nullopt: nothing stored.
struct Stored {
  const char* what;
  std::optional<int> value;
  int expected;
  bool warns;
};
const Stored kStored[] = {
    {"nothing stored", std::nullopt, 0, false},
    {"item 2", 2, 2, false},
    {"item 1", 1, 1, false},
    {"past the last item", 3, 0, true},
    {"far out of range", 7000, 0, true},
    {"negative", -1, 0, true},
};

TEST_F(SkinsTest, EveryApplierWearsTheStoredItemAndFallsBackToItemZero) {
  for (const Stored& s : kStored) {
    SCOPED_TRACE(s.what);
    for (std::string_view tag : {PrefsKeys::ShopBat, PrefsKeys::ShopUmpires, PrefsKeys::ShopWickets}) {
      if (s.value) engine::KeyValueStore::Instance().SetInt(PrefsKeys::Selected(tag), *s.value);
    }
    const std::size_t lines_before = log.lines().size();

    engine::SceneObject& bats = world.CreateObject("Bats");
    BatSkin& bat_skin = bats.AddComponent<BatSkin>();
    for (int k = 0; k < 3; ++k) bat_skin.Batmodels.push_back(&world.CreateObject("Bat" + std::to_string(k), &bats));

    engine::SceneObject& umpire = world.CreateObject("Umpire");
    UmpireSkins& outfits = umpire.AddComponent<UmpireSkins>();
    outfits.mats = Designs();
    engine::MeshRenderer& coat = Renderer(umpire, "Coat", 1);
    engine::MeshRenderer& hat = Renderer(coat.object(), "Hat", 1);  // deeper down: below the object all the same

    engine::SceneObject& wickets = world.CreateObject("Stumps");
    WicketSkins& designs = wickets.AddComponent<WicketSkins>();
    designs.mats = Designs();
    engine::MeshRenderer& stump = Renderer(wickets, "Stump", 3);
    WicketTattos& tattos = wickets.AddComponent<WicketTattos>();
    for (int k = 0; k < 3; ++k) tattos._tattos.push_back(&world.CreateObject("Tatto" + std::to_string(k), &wickets));

    world.Step(kFrame);  // the appliers run as their objects are created

    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(bat_skin.Batmodels[static_cast<std::size_t>(k)]->active_self(), k == s.expected) << "bat " << k;
      EXPECT_EQ(tattos._tattos[static_cast<std::size_t>(k)]->active_self(), k == s.expected) << "tatto " << k;
    }
    const engine::Color want = Designs()[static_cast<std::size_t>(s.expected)].color;
    for (engine::MeshRenderer* r : {&coat, &hat}) {
      ASSERT_EQ(r->materials.size(), 1u);
      EXPECT_EQ(r->materials[0].color, want);
    }
    ASSERT_EQ(stump.materials.size(), 3u);  // every slot
    for (const engine::Material& m : stump.materials) EXPECT_EQ(m.color, want);
    bool warned = false;
    for (std::size_t i = lines_before; i < log.lines().size(); ++i) {
      warned = warned || log.lines()[i].find("names no item") != std::string::npos;
    }
    EXPECT_EQ(warned, s.warns);

    for (engine::SceneObject* o : {&bats, &umpire, &wickets}) o->Destroy();
    world.Step(kFrame);
  }
}

TEST_F(SkinsTest, AnApplierWithNoItemsDoesNothing) {
  engine::SceneObject& o = world.CreateObject("Empty");
  o.AddComponent<BatSkin>();
  o.AddComponent<UmpireSkins>();
  o.AddComponent<WicketSkins>();
  o.AddComponent<WicketTattos>();
  engine::MeshRenderer& r = Renderer(o, "Piece", 1);
  r.materials = {Design(0.3f)};
  world.Step(kFrame);
  EXPECT_EQ(r.materials[0].color, Design(0.3f).color);
  EXPECT_EQ(SelectedSkin(PrefsKeys::ShopBat, 0), 0);
}

TEST_F(SkinsTest, ABoardScrollsToRestHoldsAndScrollsAgain) {
  engine::SceneObject& board = world.CreateObject("Board");
  auto& r = board.AddComponent<engine::MeshRenderer>();
  RotateAds& ads = board.AddComponent<RotateAds>();
  const auto offset = [&] { return r.materials[0].texture_offset.x; };
  world.Step(kFrame);
  EXPECT_EQ(ads.ThisBannerAd, &r);
  // Scrolling: from 2 x 0.5 down towards 0 over two seconds.
  EXPECT_NEAR(offset(), 1.0f, 0.05f);
  RunTo(1.0);
  EXPECT_NEAR(offset(), 0.5f, 0.05f);
  // Past the scroll it rests at 0 (after the hold it is put back to 0 exactly) for the two seconds' wait.
  RunTo(2.5);
  EXPECT_LT(offset(), 0.02f);
  RunTo(3.9);
  EXPECT_LT(offset(), 0.02f);
  // Then the next cycle starts from the top again.
  RunTo(4.3);
  EXPECT_GT(offset(), 0.7f);
  EXPECT_TRUE(ads._bStartRot);
}

}  // namespace
