#pragma once
// Sound through SDL_mixer: one mixer channel per voice. Pitch is not applied (SDL_mixer has no rate control);
// the audio system still times the voice at its pitch. The window's runs use it; headless runs stay silent.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend : public AudioBackend {
 public:
  // Opens the audio device; null, with a log line, when there is none (the caller keeps the silent back end).
  static std::unique_ptr<SdlMixerBackend> Open(int frequency = 44100, int channels = 32);
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  void Start(const VoiceStart& start) override;
  void Stop(VoiceId voice) override;
  void Finished(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;

 private:
  struct CachedChunk {
    std::weak_ptr<const AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };
  explicit SdlMixerBackend(int channels);
  Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
  void Forget(VoiceId voice);

  std::unordered_map<const AudioClip*, CachedChunk> chunks_;
  std::unordered_map<VoiceId, int> voice_channel_;
  std::vector<VoiceId> channel_voice_;  // which voice last started on each channel
};

}  // namespace engine
