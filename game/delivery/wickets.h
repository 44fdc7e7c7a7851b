#pragma once
// One set of stumps and bails, each piece a rigid body that the ball or the keeper can knock over. Before
// every delivery the pieces are frozen, put back exactly where they stood at the start, and let go again; a set
// nothing has disturbed is left at rest.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/sequence.h"

namespace engine {
class SceneObject;
}

class Wickets : public engine::Component {
 public:
  std::vector<engine::SceneObject*> wicketObjects;
  std::vector<glm::vec3> positions;  // world, recorded at start, in the order of wicketObjects
  std::vector<glm::quat> rotations;

  // Seconds the pieces stay frozen before and after they are put back.
  static constexpr float kFreezeSeconds = 0.1f;

  void ResetWickets();

 protected:
  void OnActivate() override;
  void OnStart() override;
  void OnDeactivate() override;

 private:
  engine::Sequence waitforwicketsReset();
  void SetFrozen(bool frozen) const;
  // Every piece at its recorded pose.
  bool Standing() const;

  engine::Subscription new_ball_;
};
