/*
 * Plays clips by asking the world's AudioSystem for voices. The source remembers only the id of
 * its main voice, with 0 meaning none; one-shots are started and left to the system. Play replaces
 * the main voice, and Stop ends all voices of this source. Activation and deactivation go through
 * the same two methods.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

// main_voice_ is left at 0, so a copy cannot stop or query the voice of the original.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      play_on_awake_(other.play_on_awake_),
      output_(other.output_) {}

void AudioSource::set_clip(AudioClipPtr clip) {
  if (main_voice_) {
    if (AudioSystem* system = FindSystem()) system->StopVoice(main_voice_);
    main_voice_ = 0;
  }
  clip_ = std::move(clip);
}

void AudioSource::set_volume(float volume) {
  if (!std::isnan(volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::set_pitch(float pitch) {
  if (!std::isnan(pitch)) pitch_ = std::clamp(pitch, 0.0f, 3.0f);
}

AudioSystem* AudioSource::FindSystem() const { return world().FindSystem<AudioSystem>(); }

bool AudioSource::CanPlay(const char* what) const {
  // Allowed before the object's first frame too: a builder may start music on an object it just made.
  if (enabled() && object().active_in_hierarchy() && !object().destroy_pending()) return true;
  Log::Warning(std::string("audio source on '") + object().name() + "' cannot " + what + " while inactive");
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("play")) return;
  AudioSystem& system = world().GetSystem<AudioSystem>();
  if (main_voice_) system.StopVoice(main_voice_);
  // With no clip set, Play still cuts off the old voice and leaves none.
  main_voice_ = clip_ ? system.StartVoice(*this, clip_, false, 1.0f) : 0;
}

void AudioSource::Stop() {
  main_voice_ = 0;
  if (AudioSystem* system = FindSystem()) system->StopVoicesOf(*this);
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volume_scale) {
  if (!clip) {
    Log::Warning("audio source on '" + object().name() + "' was given no clip to play once");
    return;
  }
  if (!CanPlay("play once")) return;
  // A negative or NaN scale starts a silent voice; a scale above 1 is passed on as it is.
  if (std::isnan(volume_scale) || volume_scale < 0) volume_scale = 0;
  world().GetSystem<AudioSystem>().StartVoice(*this, std::move(clip), true, volume_scale);
}

bool AudioSource::is_playing() const {
  // The id alone proves nothing, because it is not cleared here when a clip runs out, so the
  // system is asked.
  const AudioSystem* system = main_voice_ ? FindSystem() : nullptr;
  return system && system->IsPlaying(main_voice_);
}

double AudioSource::time() const {
  const AudioSystem* system = main_voice_ ? FindSystem() : nullptr;
  return system ? system->Position(main_voice_) : 0.0;
}

void AudioSource::OnActivate() {
  // Keeps a clip that is already playing from being restarted by the activation.
  if (play_on_awake_ && !is_playing()) Play();
}

void AudioSource::OnDeactivate() { Stop(); }

}  // namespace engine
