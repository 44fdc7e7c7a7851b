#pragma once
// The nets hold the ball: a ball that reaches a net from inside loses most of its pace into the mesh and
// drops back towards the batsman, softly, instead of flying on through the cloth.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {
class Cloth;
}

class NetCatch : public engine::Component {
 public:
  std::vector<engine::Cloth*> nets;
  glm::vec3 inside{10.06f, 1.0f, 0.0f};  // a point within the nets (the striker's crease)
  float hold = 0.6f;        // of the pace into the net, what is left after each step in the mesh
  float give_back = 0.75f;  // of the last of that pace, what comes back out
  float keep_along = 0.5f;  // of the pace along the net, what is kept once the mesh has the ball

 protected:
  void OnPhysicsStep() override;
};
