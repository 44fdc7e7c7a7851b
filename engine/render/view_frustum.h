#pragma once
// The volume a view sees, as six planes, so the renderer can pass over what lies wholly outside it: the fielders
// behind the camera, the stand at its back, a show's figures waiting off the field.
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh.h"

namespace engine {

class ViewFrustum {
 public:
  // From a projection times a view (or an orthographic light's matrix): what lands in clip space's cube.
  explicit ViewFrustum(const glm::mat4& view_projection);

  // False only when the box, placed by the pose, lies wholly outside one of the planes. A box near an edge of the
  // volume may pass while unseen; what is seen never fails.
  bool Sees(const MeshBounds& local, const glm::mat4& pose) const;

 private:
  std::array<glm::vec4, 6> planes_;  // inside where dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace engine
