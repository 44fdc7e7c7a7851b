#pragma once
// The match's own view: a hit ball is followed by one virtual camera (vcam) until it is finished; otherwise a
// second, resting camera (bcam) shows the game. The brain blends between the two. Every show camera (toss,
// intro, umpire, celebrations) ranks above both, so whichever of them is live wins.
//
// The ball belongs to a subsystem above this one, so the scene hands over a way to read the current ball.
#include <functional>

#include "engine/core/component.h"

namespace engine {
class Transform;
class VirtualCamera;
}  // namespace engine
struct BallData;

class CameraManager : public engine::Component {
 public:
  // The current ball as the camera needs it: where it is and its record; both null when there is no ball.
  struct BallView {
    engine::Transform* transform = nullptr;
    const BallData* record = nullptr;
  };

  engine::Transform* _followRef = nullptr;  // what vcam follows now: the hit ball or the stumps
  engine::Transform* _wicket = nullptr;     // the resting reference
  engine::VirtualCamera* vcam = nullptr;
  engine::VirtualCamera* bcam = nullptr;
  std::function<BallView()> currentBall;

  // Switches the views for `_followRef`: the resting one for the stumps, the ball's for anything else.
  void UpdateCam();
  // The ball while it is hit and not yet finished, else the stumps.
  engine::Transform* FollowTarget() const;

 protected:
  void OnCreate() override;
  void OnFrame() override;
};
