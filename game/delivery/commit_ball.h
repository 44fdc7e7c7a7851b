#pragma once
// The release hook on the bowler's animated model. The run-up clip calls it at its release frame (the clip
// event "ThrowBall"), and it starts the bowler's release, unless the bowler has been stood down for the
// delivery (he turned fielder after the hit). "DOThrowBall" is a second hook an animation may use instead:
// it releases without that check.
#include "engine/core/component.h"
#include "engine/core/event.h"

class Bowler;

class CommitBall : public engine::Component {
 public:
  Bowler* _bowler = nullptr;

  void ThrowBall();
  void DOThrowBall();

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  engine::Subscription release_;
  engine::Subscription unchecked_release_;
};
