#pragma once
// What the bowler aims with, drawn on the pitch: a target where the landing-spot marker stands and an arrow
// from it towards the striker, turned the way the ball will swing after the bounce. The marker itself lives
// in a patch stretched to the pitch's length and width, so anything drawn under it would be stretched too;
// this object stands on its own, follows the marker and is shown exactly while the marker is.
#include "engine/core/component.h"

namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine

class LandingMark : public engine::Component {
 public:
  engine::SceneObject* spot = nullptr;   // the landing-spot marker (carries Pointer)
  engine::SceneObject* arrow = nullptr;  // the swing arrow the bowling controls roll by the swing
  engine::MeshRenderer* target = nullptr;
  engine::MeshRenderer* pointer = nullptr;  // the drawn arrow, on a child of this object

  // Moves to the marker, turns the arrow and shows both exactly while the marker is shown.
  void Follow();

 protected:
  void OnStart() override { Follow(); }
  void OnFrame() override { Follow(); }
};
