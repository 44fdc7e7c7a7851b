// The boundary show's crowd stage as the match builds it: its cheerleaders are one troupe that starts dancing
// each time the stage comes on, and they turn to face whoever is watching.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/animator.h"
#include "engine/camera/camera_brain.h"
#include "game/presentation/cheergirls.h"
#include "game/presentation/lookat_camera.h"
#include "scene_fixture.h"

namespace {

TEST_F(SceneTest, TheCheerleadersDanceWhenTheirStageComesOnFacingTheCamera) {
  LoadMatch();
  cheergirls* troupe = Find<cheergirls>();
  ASSERT_NE(troupe, nullptr);
  engine::SceneObject& stage = troupe->object();
  EXPECT_EQ(stage.name(), "CrowdStage");
  ASSERT_GE(troupe->_girls.size(), 3u);
  for (const engine::Animator* girl : troupe->_girls) {
    ASSERT_NE(girl, nullptr);
    EXPECT_EQ(girl->state_name(), "idle") << girl->object().name() << " dances before the show";
    EXPECT_NE(girl->object().GetComponent<LookatCamera>(), nullptr) << girl->object().name();
  }

  stage.SetActive(true);  // as a boundary show cuts to it
  Run(1.0f);
  const engine::CameraBrain* brain = Find<engine::CameraBrain>();
  ASSERT_NE(brain, nullptr);
  const glm::vec3 eye = brain->object().transform().position();
  for (const engine::Animator* girl : troupe->_girls) {
    SCOPED_TRACE(girl->object().name());
    EXPECT_EQ(girl->state_name().substr(0, 6), "dance_");
    const engine::Transform& t = girl->object().transform();
    glm::vec3 to = eye - t.position();
    to.y = 0.0f;
    const float facing = glm::dot(glm::normalize(glm::vec3(t.forward().x, 0.0f, t.forward().z)), glm::normalize(to));
    EXPECT_GT(facing, std::cos(glm::radians(5.0f))) << "not turned to the camera";
  }
  EXPECT_EQ(troupe->_girls[1]->GetInteger("move"), troupe->_girls[2]->GetInteger("move"));
}

}  // namespace
