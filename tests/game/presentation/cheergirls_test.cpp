// The cheerleaders' dance, chosen each time their stage comes on, from a source of their own.
#include "game/presentation/cheergirls.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/animation_library.h"
#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "tests/support/presentation_fixture.h"

namespace {

class CheergirlsTest : public PresentationTest {
 protected:
  CheergirlsTest() {
    stage = &world.CreateObject("CrowdStage");
    stage->SetActive(false);
    dance = &stage->AddComponent<cheergirls>();
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject& girl = world.CreateObject("CheerGirl" + std::to_string(i), stage);
      dance->_girls.push_back(&girl.AddComponent<engine::Animator>(ShippedAnimations().FindSet("cheer_girls")));
    }
  }
  // The stage comes on, and the dancers have a frame to take up their dance.
  void ShowStage() {
    stage->SetActive(true);
    world.Step(kFrame);
  }
  int Move(int girl) const { return dance->_girls[static_cast<std::size_t>(girl)]->GetInteger("move"); }
  std::string_view State(int girl) const { return dance->_girls[static_cast<std::size_t>(girl)]->state_name(); }

  engine::SceneObject* stage = nullptr;
  cheergirls* dance = nullptr;
};

TEST_F(CheergirlsTest, EachShowTheFirstDancesHerOwnVariantAndTheOtherTwoShareOne) {
  ASSERT_NE(ShippedAnimations().FindSet("cheer_girls"), nullptr);
  std::set<int> leads, pairs;
  for (int show = 0; show < 40; ++show) {
    SCOPED_TRACE(show);
    ShowStage();
    for (int girl = 0; girl < 3; ++girl) {
      ASSERT_GE(Move(girl), 0);
      ASSERT_LT(Move(girl), cheergirls::kMoves);
      EXPECT_EQ(State(girl), "dance_" + std::to_string(Move(girl))) << "girl " << girl << " was not set dancing";
    }
    EXPECT_EQ(Move(1), Move(2));
    leads.insert(Move(0));
    pairs.insert(Move(1));
    stage->SetActive(false);
    world.Step(kFrame);
  }
  // Drawn afresh each time, not fixed once: every variant comes up for both over forty shows.
  EXPECT_EQ(leads.size(), 3u);
  EXPECT_EQ(pairs.size(), 3u);
}

TEST_F(CheergirlsTest, TheDanceNeverDrawsFromTheGamesRandomSource) {
  engine::Random::Global().Seed(99);
  engine::Random untouched(99);
  for (int show = 0; show < 5; ++show) {
    ShowStage();
    stage->SetActive(false);
  }
  EXPECT_EQ(engine::Random::Global().NextRaw(), untouched.NextRaw());
}

}  // namespace
