#pragma once
// A crowd drawn as a sprite sheet: its frames play by moving the texture's offset along each row, then down
// the rows, one frame every timeBetweenFrames, for as long as animateCrowd stays set. The frame-rate guard
// (AudienceOptimizer) can freeze it for good.
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {
class MeshRenderer;
}

class UVAnimation : public engine::Component {
 public:
  glm::vec2 textureMatrix{0.0f};  // frames in the sheet: x columns, y rows; below 1 either way, no animation
  float timeBetweenFrames = 0.1f;
  float minStartDelay = 0.5f, maxStartDelay = 0.5f;
  bool animate = false;  // a frame loop has been started and not yet ended
  float _xOffset = 0.0f, _yOffset = 0.0f;
  engine::Ref<engine::MeshRenderer> _renderer;
  bool animateCrowd = true;

  // The guard's freeze: the frame loop stops for good and the sheet stays on the frame it shows.
  void Freeze();
  bool frozen() const { return frozen_; }
  // The delay before a loop starts, in [minStartDelay, maxStartDelay]: a hash of the object's name and the loop's
  // number, so the crowds start apart yet the same way every time (the game's random source decides play only).
  float StartDelay();

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  engine::Sequence Animate();
  bool Animatable() const { return textureMatrix.x >= 1.0f && textureMatrix.y >= 1.0f; }
  void StartLoop();

  engine::SequenceHandle loop_;
  std::uint32_t loops_started_ = 0;
  bool frozen_ = false;
};
