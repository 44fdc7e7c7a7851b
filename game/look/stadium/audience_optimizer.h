#pragma once
// The frame-rate guard over the stadium's crowds: it samples the frame rate about every 0.6 s while the game
// runs at normal speed, and once a sample falls below 25 frames per second it freezes every crowd sprite sheet
// of the stadium on show, ten seconds later and one crowd a frame. Nothing restarts them in the same scene.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

class UVAnimation;

class AudienceOptimizer : public engine::Component {
 public:
  // The match controller's stadium objects by stadium index (MatchManager::_stadium). The controller sits above
  // the presentation, so the scene hands over its list rather than the controller itself.
  std::vector<engine::SceneObject*> _stadium;
  std::vector<UVAnimation*> _crowd;  // every crowd of the stadium on show, gathered at creation
  bool optimizing = false;
  float count = 30.0f;  // the last measured frames per second

  static constexpr float kMinimumRate = 25.0f;
  static constexpr float kFreezeAfter = 10.0f;

  engine::Sequence ChangeCrowdAnimation(int CPF, bool _state);

 protected:
  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  engine::Sequence CheckFPS();
};
