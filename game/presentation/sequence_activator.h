#pragma once
// Switches objects on one after another, each after its own delay in real time (so a paused or slowed game
// does not hold the show), with a sound as each appears. Starts over every time its object is activated.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

class SequenceActivator : public engine::Component {
 public:
  struct sequence {
    engine::SceneObject* _g = nullptr;
    float _time = 0.1f;              // seconds after the previous entry
    engine::AudioClipPtr _audio;     // may be empty
  };

  std::vector<sequence> _sequence;
  engine::AudioSource* _ac = nullptr;  // of the same object, found on activation

  // Plays the clip once over whatever is playing, when there is a clip and a source.
  void PlaySound(const engine::AudioClipPtr& _audio);

 protected:
  void OnActivate() override;

 private:
  engine::Sequence ActivateSequence();
};
