// A player's build on his figure: no two of a shipped eleven look alike (build, skin, face and hair together), a drawn figure takes his height from
// the feet up and his breadth at the chest alone, and a figure with no skeleton (every headless one) is left as
// it was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/skeleton.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/squads/appearance_physique.h"
#include "squads_fixture.h"

namespace {

class PhysiqueTest : public SquadsTest {
 protected:
  // A model drawn as the match's look draws it: the skeleton under its physique frame.
  CharacterStats& DrawnModel(const std::string& name) {
    CharacterStats& model = Model(name);
    engine::SceneObject& frame = world.CreateObject(std::string(appearance::kPhysiqueFrame), &model.object());
    engine::CreateSkeleton(world, frame);
    return model;
  }

  static engine::SceneObject& Joint(CharacterStats& model, const char* name) {
    engine::SceneObject* found = nullptr;
    const auto find = [&](auto& self, engine::SceneObject& o) -> void {
      if (o.name() == name) found = &o;
      for (engine::Transform* child : o.transform().children()) self(self, child->object());
    };
    find(find, model.object());
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
};

TEST_F(PhysiqueTest, NoTwoPlayersOfAnElevenShareABuild) {
  for (const Team& t : teams->_teams) {
    for (std::size_t i = 0; i < t._players.size(); ++i) {
      for (std::size_t j = i + 1; j < t._players.size(); ++j) {
        const PlayerStats& p = *t._players[i];
        const PlayerStats& q = *t._players[j];
        const appearance::Physique a = appearance::PhysiqueOf(p);
        const appearance::Physique b = appearance::PhysiqueOf(q);
        // Two figures side by side in a line-up differ visibly in height, in breadth, in skin or in face and hair.
        const bool same_build = std::fabs(a.height - b.height) < 0.008f && std::fabs(a.girth - b.girth) < 0.015f;
        const bool same_face = p._faceTexture && q._faceTexture && p._faceTexture->value == q._faceTexture->value &&
                               p._faceTexture->colors == q._faceTexture->colors;
        EXPECT_FALSE(same_build && p._skinType == q._skinType && same_face)
            << t._teamFullName << ": " << p._playerName << " and " << q._playerName;
      }
      const appearance::Physique p = appearance::PhysiqueOf(*t._players[i]);
      EXPECT_GE(p.height, 0.9f);
      EXPECT_LE(p.height, 1.1f);
      EXPECT_GE(p.girth, 0.88f);
      EXPECT_LE(p.girth, 1.16f);
    }
  }
}

TEST_F(PhysiqueTest, ADrawnFigureStandsOnItsFeetAtItsHeightAndKeepsItsLimbsUnsheared) {
  // The tallest and the shortest of the first eleven, dressed in turn on one figure as the cards swap records.
  const Team& t = team(0);
  PlayerRef tall = t._players[0], short_one = t._players[0];
  for (const PlayerRef& p : t._players) {
    if (appearance::PhysiqueOf(*p).height > appearance::PhysiqueOf(*tall).height) tall = p;
    if (appearance::PhysiqueOf(*p).height < appearance::PhysiqueOf(*short_one).height) short_one = p;
  }
  ASSERT_GT(appearance::PhysiqueOf(*tall).height - appearance::PhysiqueOf(*short_one).height, 0.04f);

  CharacterStats& model = DrawnModel("figure");
  const auto head_and_feet = [&](const PlayerRef& who) {
    model._playerStats = who;
    model.ApplyPhyisque();
    return std::pair{Joint(model, "head").transform().position().y, Joint(model, "foot_l").transform().position().y};
  };
  const auto [tall_head, tall_foot] = head_and_feet(tall);
  const auto [short_head, short_foot] = head_and_feet(short_one);
  const float rest_foot = 0.05f;  // the skeleton's ankle over the ground at 1.8 m
  EXPECT_NEAR(tall_foot, rest_foot * appearance::PhysiqueOf(*tall).height, 1e-4f);
  EXPECT_NEAR(short_foot, rest_foot * appearance::PhysiqueOf(*short_one).height, 1e-4f);
  EXPECT_GT(tall_head - short_head, 0.04f * 1.6f);

  // Dressed again as the same player, nothing compounds; the arms and the head carry his height and no breadth.
  head_and_feet(tall);
  const float h = appearance::PhysiqueOf(*tall).height;
  for (const char* limb : {"upper_arm_l", "lower_arm_r", "head"}) {
    const glm::vec3 s = Joint(model, limb).transform().lossy_scale();
    EXPECT_NEAR(s.x, h, 1e-3f) << limb;
    EXPECT_NEAR(s.y, h, 1e-3f) << limb;
    EXPECT_NEAR(s.z, h, 1e-3f) << limb;
  }
  EXPECT_NEAR(Joint(model, "chest").transform().lossy_scale().x, h * appearance::PhysiqueOf(*tall).girth, 1e-3f);
}

TEST_F(PhysiqueTest, AFigureWithoutASkeletonIsLeftAsItWas) {
  CharacterStats& model = Model("headless");
  model._playerStats = team(0)._players[0];
  model.ApplyPhyisque();
  EXPECT_EQ(model.object().transform().local_scale(), glm::vec3(1.0f));
  for (engine::Transform* child : model.object().transform().children()) {
    EXPECT_EQ(child->local_scale(), glm::vec3(1.0f)) << child->object().name();
  }
}

}  // namespace
