#pragma once
// Where voices become sound. The audio system keeps the time of every voice itself, so a clip ends at the same
// frame whatever the back end; a back end only starts, stops and re-levels what the system tells it to.
#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioSource;

using VoiceId = std::uint64_t;

struct VoiceStart {
  VoiceId voice = 0;
  AudioClipPtr clip;
  const AudioSource* source = nullptr;
  std::string source_name;  // the source's object, for logs and test records
  float volume = 1.0f;      // effective: source volume × one-shot scale × mixer groups
  float pitch = 1.0f;
  bool loop = false;
  bool one_shot = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Start(const VoiceStart& start) = 0;
  // Cut off before its end.
  virtual void Stop(VoiceId voice) = 0;
  // Reached its end by itself; the back end forgets it.
  virtual void Finished(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
};

}  // namespace engine
