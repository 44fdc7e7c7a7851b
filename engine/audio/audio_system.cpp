/*
 * Keeps the list of playing voices and passes starts, stops, ends and volume changes on to the
 * back end. StartVoice adds a voice and returns the id by which later calls find it. OnLateFrame
 * decides by its own count of the position, not by asking the back end, when a voice has ended.
 * Sources are held weakly, so a voice whose source has gone is dropped at the next late frame.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Frame times are floats; a clip whose length the frames reach to within this has ended.
constexpr double kEndTolerance = 1e-6;
}  // namespace

AudioSystem::AudioSystem(World& world) : world_(world), backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() {
  for (const Voice& v : voices_) backend_->Stop(v.id);
}

// A null back end is ignored and the current one stays. The voices must be stopped before the
// assignment, which destroys the back end that is playing them.
void AudioSystem::ReplaceBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  for (const Voice& v : voices_) backend_->Stop(v.id);
  backend_ = std::move(backend);
  for (const Voice& v : voices_) {
    // A voice whose source has gone is not started again; it stays in the list until OnLateFrame
    // removes it.
    if (const AudioSource* source = v.source.get()) backend_->Start(Describe(v, *source));
  }
}

// A source without an output group goes through the master group. Volume 0.5 at scale 0.5 through
// a group at 1 gives 0.25.
float AudioSystem::EffectiveVolume(const AudioSource& source, float volume_scale) {
  const AudioMixerGroup* group = source.output() ? source.output() : &mixer_.master();
  return source.volume() * volume_scale * group->EffectiveVolume();
}

VoiceStart AudioSystem::Describe(const Voice& voice, const AudioSource& source) const {
  VoiceStart start;
  start.voice = voice.id;
  start.clip = voice.clip;
  start.source = &source;
  start.source_name = source.object().name();
  start.volume = voice.applied_volume;
  start.pitch = source.pitch();
  start.loop = !voice.one_shot && source.loop();
  start.one_shot = voice.one_shot;
  return start;
}

VoiceId AudioSystem::StartVoice(AudioSource& source, AudioClipPtr clip, bool one_shot, float volume_scale) {
  Voice voice;
  voice.id = next_voice_++;
  voice.source = MakeWeak(&source);
  voice.clip = std::move(clip);
  voice.volume_scale = volume_scale;
  // Remembered so that OnLateFrame can tell whether the volume has changed since the back end last
  // heard of it.
  voice.applied_volume = EffectiveVolume(source, volume_scale);
  voice.started_frame = world_.time().frame_count;
  voice.one_shot = one_shot;
  backend_->Start(Describe(voice, source));
  voices_.push_back(std::move(voice));
  return voices_.back().id;
}

void AudioSystem::StopVoice(VoiceId id) {
  const auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
  if (it == voices_.end()) return;
  backend_->Stop(id);
  voices_.erase(it);
}

void AudioSystem::StopVoicesOf(const AudioSource& source) {
  std::erase_if(voices_, [&](const Voice& v) {
    // A voice whose source has gone yields null here, so it never matches and is left to
    // OnLateFrame.
    if (v.source.get() != &source) return false;
    backend_->Stop(v.id);
    return true;
  });
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
  for (const Voice& v : voices_) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

bool AudioSystem::IsPlaying(VoiceId id) const { return Find(id) != nullptr; }

double AudioSystem::Position(VoiceId id) const {
  const Voice* v = Find(id);
  return v ? v->position : 0.0;
}

void AudioSystem::OnLateFrame(float /*scaled_dt*/) {
  const double dt = world_.time().unscaled_delta_time;
  const std::uint64_t frame = world_.time().frame_count;
  std::erase_if(voices_, [&](Voice& v) {
    AudioSource* source = v.source.get();
    if (!source) {  // its object is gone without having stopped it
      backend_->Stop(v.id);
      return true;
    }
    // A voice started during this frame has not yet played for a frame's time.
    if (v.started_frame != frame) {
      // Position counts seconds of clip, not of wall time: a frame of 0.02 s at pitch 1.5 adds
      // 0.03.
      v.position += dt * source->pitch();
      const double length = v.clip->length();
      const bool loop = !v.one_shot && source->loop();
      if (!loop && v.position + kEndTolerance >= length) {
        backend_->Finished(v.id);
        return true;
      }
      // Keeps the overshoot, so the loop does not drift: 2.03 in a clip of 2 s becomes 0.03. The
      // length check avoids a remainder by zero.
      if (loop && length > 0) v.position = std::fmod(v.position, length);
    }
    const float volume = EffectiveVolume(*source, v.volume_scale);
    if (std::fabs(volume - v.applied_volume) > 1e-6f) {
      v.applied_volume = volume;
      backend_->SetVolume(v.id, volume);
    }
    return false;
  });
}

}  // namespace engine
