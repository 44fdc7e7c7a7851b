#pragma once
// Draws a mesh at its object's place with one material per slot of the mesh. While active it is known to the render
// system, the way a collider is known to the physics world; headless, nothing ever draws it and it is only the record
// of what the object looks like.
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/system_membership.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class RenderSystem;

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  ~MeshRenderer() override;

  std::shared_ptr<const Mesh> mesh;
  // A coarser mesh with the same slots, drawn in place of `mesh` where the object is seen small (a fielder across
  // the ground); none: `mesh` at every distance.
  std::shared_ptr<const Mesh> far_mesh;
  // One per slot of the mesh; the list may shrink and grow (a player's parts are dressed at run time). Slots beyond the
  // list use its last material; an empty list draws plain white.
  std::vector<Material> materials = std::vector<Material>(1);
  bool cast_shadows = true;
  // Whether the sun's shadows fall on it. Off for what stands beyond their reach (the stands): a software
  // rasteriser then spares every one of its pixels the look-up.
  bool receive_shadows = true;
  // A billboard: drawn turned about the world's up so that its +z faces the eye (a crowd sprite, a flag), its
  // object's own rotation ignored.
  bool face_camera = false;

  // The material slot i is drawn with.
  const Material& MaterialFor(std::size_t slot) const;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  SystemMembership<MeshRenderer, RenderSystem> system_;
};

// Where a billboard is drawn: the pose's place and scale, turned about the world's up to face `eye`. A pose
// straight under or over the eye keeps its own heading.
glm::mat4 FacingCamera(const glm::mat4& pose, glm::vec3 eye);

}  // namespace engine
