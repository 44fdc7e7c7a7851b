#pragma once
// Runs the cameras in the late-frame step after animation and tweens, so a camera follows where things are
// drawn this frame: every live virtual camera works out its pose, then every brain picks and blends.
#include <cstdint>
#include <vector>

#include "engine/core/system.h"

namespace engine {

class CameraBrain;
class VirtualCamera;
class World;

class CameraSystem : public System {
 public:
  const char* name() const override { return "cameras"; }
  static constexpr int kOrder = 200;  // after tweens (50) and animation (100)

  explicit CameraSystem(World& world) : world_(world) {}
  int order() const override { return kOrder; }
  void OnLateFrame(float dt) override;
  unsigned hooks() const override { return kLateFrameHook; }

  void Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  void Add(CameraBrain& brain);
  void Remove(CameraBrain& brain);

  const std::vector<VirtualCamera*>& live_cameras() const { return cameras_; }
  // Active brains in the order they went live; the first is the view a window shows.
  const std::vector<CameraBrain*>& brains() const { return brains_; }
  // The live camera a brain shows: highest priority, then latest to go live; null when none is live.
  VirtualCamera* Winner() const;

 private:
  World& world_;
  std::vector<VirtualCamera*> cameras_;
  std::vector<CameraBrain*> brains_;
  std::uint64_t next_stamp_ = 0;
};

}  // namespace engine
