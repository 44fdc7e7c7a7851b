#pragma once
// The crowd's applause: the ball raises the boundary cue as it crosses the rope; at the next physics step the
// crowd clears it and claps once over everything else, so a cue raised twice in one step still claps once.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "game/core/crowd_state.h"

namespace engine {
class AudioSource;
}

class CrowdManager : public engine::Component, public CrowdState {
 public:
  engine::AudioClipPtr _clapping1;
  engine::AudioClipPtr _clapping2;  // a second take, never played
  engine::AudioSource* _ac = nullptr;

 protected:
  void OnPhysicsStep() override;
};
