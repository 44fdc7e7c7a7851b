#pragma once
// The end-of-match celebration: stage 1 for 8 s, stage 2 for 10 s, then the fixed camera, and only then may
// the match-end box open (the match controller watches ShowEndBox).
#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class SceneObject;
}

class WinTeamShow : public engine::Component {
 public:
  engine::SceneObject* Stage1 = nullptr;
  engine::SceneObject* Stage2 = nullptr;
  engine::SceneObject* WinFixCam = nullptr;
  static inline bool ShowEndBox = false;

  static void ResetStatics() { ShowEndBox = false; }

 protected:
  void OnActivate() override;

 private:
  engine::Sequence CelebrationsCo();
};
