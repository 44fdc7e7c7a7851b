#pragma once
// The intro's camera moves, 48 s: the general view, then team 1's line-up, then team 2's, each taking over
// by a higher priority. The three cameras belong under this object, so switching it off ends their views.
#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class SceneObject;
class VirtualCamera;
}  // namespace engine

class introCams : public engine::Component {
 public:
  engine::VirtualCamera* _cams = nullptr;
  engine::VirtualCamera* _t1cam = nullptr;
  engine::VirtualCamera* _t2cam = nullptr;
  engine::SceneObject* _t1Ref = nullptr;  // team 1's line-up
  engine::SceneObject* _t2Ref = nullptr;  // team 2's line-up

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  engine::Sequence moveCameras();

  engine::SequenceHandle moving_;
};
