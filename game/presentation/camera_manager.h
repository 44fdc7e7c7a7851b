#pragma once
// The match's own view: a hit ball is followed by one virtual camera (vcam) until it is finished; otherwise a
// resting camera shows the game: while the player bats the batting view (bcamBatting, close enough on the
// striker to time a swipe), else the bowling view (bcam, the whole pitch the bowler aims at). The brain blends
// between them. Every show camera (toss, intro, umpire, celebrations) ranks above all three, so whichever of
// them is live wins.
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
  engine::VirtualCamera* bcamBatting = nullptr;  // may be absent: bcam then rests for both sides
  std::function<BallView()> currentBall;
  std::function<bool()> playerBats;  // absent: the player is taken to bowl

  // Switches the views for `_followRef`: a resting one for the stumps, the ball's for anything else.
  void UpdateCam();
  // The resting view for the side the player plays.
  engine::VirtualCamera* RestingCam() const;
  // The ball while it is hit and not yet finished, else the stumps.
  engine::Transform* FollowTarget() const;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  engine::VirtualCamera* resting_ = nullptr;  // the resting view switched on last
};
