#pragma once
// The splash scene's one job: after a short wait, bring in the menu through the loading screen.
#include "engine/core/component.h"
#include "engine/core/sequence.h"

class Loading;

class Splash : public engine::Component {
 public:
  float waitTime = 1.0f;
  Loading* _loading = nullptr;

 protected:
  void OnStart() override;

 private:
  engine::Sequence WaitThenLoad();
};
