#include "engine/camera/view_matrix.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"

namespace engine {

glm::mat4 ViewMatrix(const glm::vec3& eye, const glm::quat& rotation) {
  return glm::lookAt(eye, eye + rotation * glm::vec3(0, 0, 1), rotation * glm::vec3(0, 1, 0));
}

glm::mat4 ViewMatrixOf(const Transform& camera) { return ViewMatrix(camera.position(), camera.rotation()); }

}  // namespace engine
