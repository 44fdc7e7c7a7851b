#pragma once
// A stand-alone throw launcher: at a press of the space key it sends a copy of a projectile along the throw
// arc to a target, moved frame by frame (never by the physics), so the arc can be watched and tuned on its
// own. Each launch leaves its copy where it lands; one flight at a time.
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/core/weak_ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class ThrowSimulation : public engine::Component {
 public:
  engine::Transform* Target = nullptr;
  float firingAngle = 45.0f;  // degrees, strictly between 0 and 90
  float gravity = 9.8f;
  engine::SceneObject* Projectile = nullptr;  // the template copied for each launch
  engine::Transform* myTransform = nullptr;
  engine::WeakRef<engine::SceneObject> _projectile;  // the copy launched last
  bool simulating = false;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  engine::Sequence SimulateProjectile();
};
