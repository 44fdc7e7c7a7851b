// The scene a window draws, which adds the stadiums, the props and the figures' looks without adding anything the
// physics would meet.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "game/delivery/wickets.h"
#include "game/economy/economy_data.h"
#include "game/look/bat_skin.h"
#include "game/look/stadium/audience_optimizer.h"
#include "game/look/stadium/rotate_ads.h"
#include "game/look/stadium/uv_animation.h"
#include "game/look/umpire_skins.h"
#include "game/look/wicket_skins.h"
#include "game/squads/character_stats.h"
#include "tests/game/scenes/scene_fixture.h"

namespace {

TEST_F(DrawnMatchTest, TheDrawnSceneAddsItsLookAndNothingThePhysicsMeets) {
  LoadDrawnMatch(false);
  const std::size_t colliders = All<engine::Collider>().size(), bodies = All<engine::RigidBody>().size();
  EXPECT_TRUE(All<UVAnimation>().empty());

  LoadDrawnMatch(true);
  EXPECT_EQ(All<engine::Collider>().size(), colliders);
  EXPECT_EQ(All<engine::RigidBody>().size(), bodies);

  // Every stadium has its crowds and its boards; the guard watches the one on show.
  ASSERT_EQ(match()._stadium.size(), 3u);
  for (engine::SceneObject* stadium : match()._stadium) {
    EXPECT_GE(stadium->GetComponentsInChildren<UVAnimation>(true).size(), 4u) << stadium->name();
    EXPECT_EQ(stadium->GetComponentsInChildren<RotateAds>(true).size(), 2u) << stadium->name();
  }
  ASSERT_NE(Find<AudienceOptimizer>(), nullptr);
  // Every player holds one bat of each of the shop's designs; the umpires and both sets of stumps wear the shop's
  // items.
  for (CharacterStats* model : All<CharacterStats>()) {
    const BatSkin* bats = model->object().GetComponentInChildren<BatSkin>(true);
    ASSERT_NE(bats, nullptr) << model->object().name();
    EXPECT_EQ(bats->Batmodels.size(), 4u);
    EXPECT_EQ(model->mBat.renderers.size(), 4u);
    EXPECT_FALSE(model->mShirts.renderers.empty());
  }
  EXPECT_GE(All<UmpireSkins>().size(), 3u);
  const std::vector<Wickets*> sets = All<Wickets>();
  ASSERT_EQ(sets.size(), 2u);
  for (Wickets* set : sets) {
    const WicketTattos* tattos = set->object().GetComponent<WicketTattos>();
    ASSERT_NE(tattos, nullptr);
    EXPECT_EQ(tattos->_tattos.size(), 3u);
    EXPECT_EQ(set->object().GetComponentsInChildren<WicketSkins>(true).size(), 5u);  // three stumps, two bails
  }
}

// Each of the shop's items has its look in the match: every applier holds one entry per item of its category, so
// an item added to the shop without a look (or a look left over from a removed item) fails here.
TEST_F(DrawnMatchTest, EveryApplierHasALookForEachItemOfItsShopCategory) {
  const ShopData shop = LoadShopData(std::string(VELMORA_SOURCE_ASSETS) + "/" + ShopData::kRelativePath);
  std::map<std::string, std::size_t> items;
  for (const ShopCategoryData& category : shop.shopPanel) items[category.categoryTag] = category.items.size();
  ASSERT_EQ(items.size(), 3u);

  LoadDrawnMatch(true);
  std::map<std::string, std::vector<std::size_t>> looks;  // by category, one entry per applier in the scene
  for (const BatSkin* a : All<BatSkin>()) looks["bat"].push_back(a->Batmodels.size());
  for (const UmpireSkins* a : All<UmpireSkins>()) looks["umpires"].push_back(a->mats.size());
  for (const WicketSkins* a : All<WicketSkins>()) looks["wickets"].push_back(a->mats.size());
  for (const WicketTattos* a : All<WicketTattos>()) looks["wickets"].push_back(a->_tattos.size());
  for (const auto& [category, count] : items) {
    SCOPED_TRACE(category);
    ASSERT_FALSE(looks[category].empty()) << "no applier in the drawn match";
    for (const std::size_t n : looks[category]) EXPECT_EQ(n, count);
  }
}

}  // namespace
