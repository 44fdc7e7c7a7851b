#pragma once
// The release hook on a fielder's animated model: the "Throw" and "underThrow" clips raise the clip event
// kReleaseEvent at the frame the ball leaves the hand, and this starts the fielder's release there.
#include "engine/core/component.h"
#include "engine/core/event.h"

class Fielder;

class FielderThrowBall : public engine::Component {
 public:
  static constexpr const char* kReleaseEvent = "ThrowBall";

  Fielder* _fielder = nullptr;

  // Starts _fielder's OnBallThrow on this component when he holds a ball; otherwise nothing.
  void ThrowBall();

 protected:
  // Listens to the clip events of the animator on this object.
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  engine::Subscription release_;
};
