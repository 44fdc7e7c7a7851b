#pragma once
// The world's sound: the mixer, the back end and every playing voice. Voices advance by the frame's unscaled
// time at the late-frame point; a voice that reaches the end of a non-looping clip finishes by itself.
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/system.h"
#include "engine/core/weak_ref.h"

namespace engine {

class AudioSource;
class World;

class AudioSystem : public System {
 public:
  const char* name() const override { return "audio"; }
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  AudioMixer& mixer() { return mixer_; }
  AudioBackend& backend() { return *backend_; }
  // Playing voices move to the new back end. Returns it, for callers that keep a typed reference.
  template <typename T>
  T& SetBackend(std::unique_ptr<T> backend) {
    T& ref = *backend;
    ReplaceBackend(std::move(backend));
    return ref;
  }

  // Used by AudioSource.
  VoiceId StartVoice(AudioSource& source, AudioClipPtr clip, bool one_shot, float volume_scale);
  void StopVoice(VoiceId voice);
  void StopVoicesOf(const AudioSource& source);
  bool IsPlaying(VoiceId voice) const;
  double Position(VoiceId voice) const;
  std::size_t voice_count() const { return voices_.size(); }

  // Source volume × scale × its group and every group above it.
  float EffectiveVolume(const AudioSource& source, float volume_scale);

  int order() const override { return 200; }
  void OnLateFrame(float dt) override;
  unsigned hooks() const override { return kLateFrameHook; }

 private:
  struct Voice {
    VoiceId id;
    WeakRef<AudioSource> source;
    AudioClipPtr clip;
    double position = 0.0;
    float volume_scale = 1.0f;
    float applied_volume = 1.0f;
    std::uint64_t started_frame = 0;
    bool one_shot = false;
  };
  void ReplaceBackend(std::unique_ptr<AudioBackend> backend);
  VoiceStart Describe(const Voice& voice, const AudioSource& source) const;
  const Voice* Find(VoiceId voice) const;

  World& world_;
  AudioMixer mixer_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  VoiceId next_voice_ = 1;
};

}  // namespace engine
