#include "engine/camera/view_matrix.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"

namespace engine {

glm::mat4 ViewMatrix(const glm::vec3& eye, const glm::quat& rotation) {
  // A look-at puts forward x up on the screen's right, which is the camera's left in our transforms (right is
  // up x forward): turned back, so what stands at a camera's right is drawn on the right.
  const glm::mat4 look = glm::lookAt(eye, eye + rotation * glm::vec3(0, 0, 1), rotation * glm::vec3(0, 1, 0));
  return glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)) * look;
}

glm::mat4 ViewMatrixOf(const Transform& camera) { return ViewMatrix(camera.position(), camera.rotation()); }

bool MirrorsWinding(const glm::mat4& view) { return glm::determinant(glm::mat3(view)) < 0.0f; }

}  // namespace engine
