// What a view can see: a box wholly outside its volume is left out, anything it shows never is.
#include "engine/render/view_frustum.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

TEST(ViewFrustum, LeavesOutOnlyWhatLiesWhollyOutside) {
  // The eye at the origin looking down -z, 60 degrees high, square, from 0.1 to 100 m.
  const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
  const engine::ViewFrustum volume(glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f) * view);
  const engine::MeshBounds unit{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
  struct Case {
    const char* what;
    glm::vec3 at;
    bool seen;
  };
  for (const Case& c :
       {Case{"straight ahead", {0, 0, -10}, true}, Case{"behind the eye", {0, 0, 10}, false},
        Case{"far off to the side", {30, 0, -10}, false}, Case{"past the far plane", {0, 0, -102}, false},
        Case{"straddling the left edge", {-6.0f, 0, -10}, true}, Case{"above the view", {0, 20, -10}, false},
        Case{"around the eye itself", {0, 0, 0}, true}}) {
    EXPECT_EQ(volume.Sees(unit, glm::translate(glm::mat4(1.0f), c.at)), c.seen) << c.what;
  }
}

TEST(ViewFrustum, APoseThatTurnsAndStretchesABoxMovesItsCorners) {
  const engine::ViewFrustum volume(glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f));
  // A thin rod lying 3 m to the right: outside. Stood on end and turned a quarter round about its middle, it
  // reaches back into the box.
  const engine::MeshBounds rod{{2.5f, -0.05f, -0.05f}, {3.5f, 0.05f, 0.05f}};
  EXPECT_FALSE(volume.Sees(rod, glm::mat4(1.0f)));
  const engine::MeshBounds long_rod{{-4.0f, -0.05f, -0.05f}, {4.0f, 0.05f, 0.05f}};
  const glm::mat4 away = glm::translate(glm::mat4(1.0f), glm::vec3(0, 3.0f, 0));
  EXPECT_TRUE(volume.Sees(long_rod, away * glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1))));
  EXPECT_FALSE(volume.Sees(long_rod, away * glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 0.1f, 1.0f))));
}

}  // namespace
