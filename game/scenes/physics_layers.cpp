/*
 * Rewrites two rows of the collision matrix, so that layer 9 meets only layer 8 and layer 10 meets
 * only itself.
 */
#include "game/scenes/physics_layers.h"

#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"

namespace PhysicsLayers {

void Apply(engine::PhysicsWorld& physics) {
  for (int layer = 0; layer < engine::SceneObject::kLayers; ++layer) {
    physics.SetLayersCollide(kBallOnly, layer, layer == kBall);
    physics.SetLayersCollide(kStance, layer, layer == kStance);
  }
}

}  // namespace PhysicsLayers
