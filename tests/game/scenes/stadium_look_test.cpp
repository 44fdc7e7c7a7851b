// The drawn match: the crowds' sprite sheets and the frame-rate guard over them, and the scene a window draws,
// which adds the stadiums, the props and the figures' looks without adding anything the physics would meet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "game/delivery/wickets.h"
#include "game/presentation/bat_skin.h"
#include "game/presentation/rotate_ads.h"
#include "game/presentation/umpire_skins.h"
#include "game/presentation/wicket_skins.h"
#include "game/scenes/stadium_crowd.h"
#include "game/squads/character_stats.h"
#include "scene_fixture.h"

namespace {

class CrowdTest : public ::testing::Test {
 protected:
  UVAnimation& Crowd(const std::string& name, glm::vec2 matrix) {
    engine::SceneObject& o = world.CreateObject(name);
    o.AddComponent<engine::MeshRenderer>();
    UVAnimation& a = o.AddComponent<UVAnimation>();
    a.textureMatrix = matrix;
    return a;
  }
  static glm::vec2 Offset(const UVAnimation& a) { return a._renderer->materials[0].texture_offset; }
  void Run(float seconds, float frame) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += frame) world.Step(frame);
  }

  engine::Log::Capture log;
  engine::World world;
};

TEST_F(CrowdTest, ASheetPlaysItsFramesAlongEachRowThenDownOnceItsDelayIsOver) {
  UVAnimation& crowd = Crowd("Crowd", {4.0f, 2.0f});
  crowd.timeBetweenFrames = 0.1f;
  world.Step(0.05f);
  ASSERT_TRUE(crowd.animate);
  // Two delays pass (the start's and the loop's own), then a frame every 0.1 s.
  const std::vector<glm::vec2> expected = {{0, 0},       {0.25f, 0},     {0.5f, 0},     {0.75f, 0},
                                           {0, -0.5f},   {0.25f, -0.5f}, {0.5f, -0.5f}, {0.75f, -0.5f},
                                           {0, 0}};
  Run(0.5f, 0.05f);
  for (const glm::vec2& e : expected) {
    EXPECT_NEAR(Offset(crowd).x, e.x, 1e-4f);
    EXPECT_NEAR(Offset(crowd).y, e.y, 1e-4f);
    Run(0.1f, 0.05f);  // one loop only: a second one would move two frames here
  }
}

TEST_F(CrowdTest, ASheetWithoutFramesNeverAnimates) {
  for (const glm::vec2 m : {glm::vec2(0.0f, 2.0f), glm::vec2(4.0f, 0.0f), glm::vec2(0.0f)}) {
    UVAnimation& crowd = Crowd("Empty", m);
    Run(3.0f, 0.05f);
    EXPECT_FALSE(crowd.animate);
    EXPECT_EQ(Offset(crowd), glm::vec2(0.0f));
  }
}

class GuardTest : public CrowdTest {
 protected:
  GuardTest() {
    for (int k = 0; k < 4; ++k) {
      UVAnimation& c = Crowd("Crowd" + std::to_string(k), {4.0f, 2.0f});
      crowds.push_back(&c);
    }
    guard = &world.CreateObject("Guard").AddComponent<AudienceOptimizer>();
    guard->_crowd = crowds;
  }
  int Frozen() const {
    int n = 0;
    for (const UVAnimation* c : crowds) n += c->frozen() ? 1 : 0;
    return n;
  }
  std::vector<UVAnimation*> crowds;
  AudienceOptimizer* guard = nullptr;
};

TEST_F(GuardTest, APhoneAtTwentyFiveFramesOrMoreKeepsItsCrowdAnimated) {
  for (const float rate : {60.0f, 30.0f, 25.0f}) {
    SCOPED_TRACE(rate);
    Run(40.0f, 1.0f / rate);
    EXPECT_GE(guard->count, 25.0f);
    EXPECT_EQ(Frozen(), 0);
    EXPECT_FALSE(guard->optimizing);
  }
}

TEST_F(GuardTest, BelowTwentyFiveTheCrowdsFreezeTenSecondsLaterOnePerFrame) {
  Run(2.0f, 1.0f / 20.0f);
  EXPECT_EQ(guard->count, 20.0f);
  EXPECT_TRUE(guard->optimizing);
  Run(8.0f, 1.0f / 20.0f);
  EXPECT_EQ(Frozen(), 0);  // ten seconds after the first low sample
  int last = 0;
  for (int frame = 0; frame < 40 && Frozen() < 4; ++frame) {
    world.Step(1.0f / 20.0f);
    EXPECT_LE(Frozen() - last, 1);
    last = Frozen();
  }
  EXPECT_EQ(Frozen(), 4);
  // Frozen on the frame each showed: it never moves again.
  const glm::vec2 kept = Offset(*crowds[0]);
  Run(5.0f, 1.0f / 20.0f);
  EXPECT_EQ(Offset(*crowds[0]), kept);
}

TEST_F(GuardTest, APauseTakesNoSamplesSoItCannotFreezeTheCrowd) {
  Run(1.0f, 1.0f / 60.0f);
  world.time().time_scale = 0.0f;
  Run(60.0f, 1.0f / 5.0f);  // a long, slow pause
  EXPECT_EQ(Frozen(), 0);
  EXPECT_FALSE(guard->optimizing);
  world.time().time_scale = 1.0f;
  Run(20.0f, 1.0f / 60.0f);
  EXPECT_EQ(Frozen(), 0);
}

class DrawnMatchTest : public SceneTest {
 protected:
  engine::World& LoadDrawnMatch(bool drawn) {
    world_.reset();
    world_ = std::make_unique<engine::World>();
    world_->GetSystem<engine::RenderSystem>().set_presenting(drawn);
    RegisterGameScenes(*world_, ShippedData());
    world_->LoadSceneNow(0);
    world_->LoadSceneNow(SceneNumber::Match);
    world_->Step(kFrame);
    match_ = Find<MatchManager>();
    return *world_;
  }
  template <typename T>
  std::vector<T*> All() const {
    std::vector<T*> all;
    for (engine::SceneObject* root : world_->current_scene().roots()) {
      for (T* t : root->GetComponentsInChildren<T>(true)) all.push_back(t);
    }
    return all;
  }
};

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

}  // namespace
