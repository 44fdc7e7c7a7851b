#pragma once
// A stadium advertising board whose picture scrolls sideways and rests: each cycle runs the texture's horizontal
// offset down from TimetoRot x scrollSpeed to 0 over TimetoRot seconds, holds it WaitTime seconds, and starts
// again from TimetoRot = 2.
#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {
class MeshRenderer;
}

class RotateAds : public engine::Component {
 public:
  engine::Ref<engine::MeshRenderer> ThisBannerAd;  // taken from its own object at start when not set
  float scrollSpeed = 0.5f;
  float TimetoRot = 2.0f;
  float WaitTime = 2.0f;
  bool _bStartRot = false;  // a cycle is running

 protected:
  void OnStart() override;
  void OnFrame() override;
  // A stopped cycle starts afresh when the board is shown again.
  void OnDeactivate() override { _bStartRot = false; }

 private:
  engine::Sequence Rotate();
  void SetOffset(float x);
};
