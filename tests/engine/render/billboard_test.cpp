// A billboard turns about the world's up to face the eye wherever the eye is, keeping its place and size.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/render/mesh_renderer.h"

namespace {

TEST(Billboard, FacesTheEyeUprightKeepingPlaceAndSize) {
  const glm::vec3 at{3.0f, 1.0f, -2.0f};
  // Its own turn, tilt and a non-uniform size: only the size survives.
  const glm::mat4 pose = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), at), 0.7f, glm::vec3(1, 0.3f, 0)),
                                    glm::vec3(2.0f, 3.0f, 1.0f));
  struct Case {
    glm::vec3 eye;
    glm::vec3 facing;  // where its +z should point
  };
  for (const Case& c : {Case{{3.0f, 1.0f, 10.0f}, {0, 0, 1}}, Case{{-7.0f, 40.0f, -2.0f}, {-1, 0, 0}},
                        Case{{6.0f, -5.0f, 1.0f}, glm::normalize(glm::vec3(1, 0, 1))}}) {
    const glm::mat4 drawn = engine::FacingCamera(pose, c.eye);
    EXPECT_LT(glm::distance2(glm::vec3(drawn[3]), at), 1e-8f);
    EXPECT_LT(glm::distance2(glm::normalize(glm::vec3(drawn[2])), c.facing), 1e-8f);
    EXPECT_LT(glm::distance2(glm::vec3(drawn[1]), glm::vec3(0, 3.0f, 0)), 1e-8f) << "upright, its height kept";
    EXPECT_NEAR(glm::length(glm::vec3(drawn[0])), 2.0f, 1e-5f);
  }
  // Straight over it the eye gives no heading to turn to: the pose is kept.
  EXPECT_EQ(engine::FacingCamera(pose, at + glm::vec3(0, 5, 0)), pose);
}

TEST(Billboard, ACopyIsABillboardToo) {
  engine::MeshRenderer sprite;
  sprite.face_camera = true;
  sprite.cast_shadows = false;
  const engine::MeshRenderer copy(sprite);
  EXPECT_TRUE(copy.face_camera);
  EXPECT_FALSE(copy.cast_shadows);
}

}  // namespace
