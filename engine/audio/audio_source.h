#pragma once
// A component that plays clips: one main clip (Play, Stop, set_clip) and any number of fire-and-forget
// one-shots on top of it. Playback follows unscaled time, so a paused match does not freeze a line mid-word,
// and stops when the object is deactivated or destroyed.
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioMixerGroup;
class AudioSystem;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  // A copy carries the designer values, never what the original is playing.
  AudioSource(const AudioSource& other);

  const AudioClipPtr& clip() const { return clip_; }
  // Swapping the clip cuts off the main clip if it is playing; the next Play starts the new one. One-shots
  // play on.
  void set_clip(AudioClipPtr clip);

  float volume() const { return volume_; }
  void set_volume(float volume);  // 0 … 1
  float pitch() const { return pitch_; }
  void set_pitch(float pitch);  // playback rate, 0 … 3
  bool loop() const { return loop_; }
  void set_loop(bool loop) { loop_ = loop; }
  // The mixer group this source plays into; none means straight into "Master".
  AudioMixerGroup* output() const { return output_; }
  void set_output(AudioMixerGroup* group) { output_ = group; }
  bool play_on_awake() const { return play_on_awake_; }
  void set_play_on_awake(bool play) { play_on_awake_ = play; }

  // Starts the main clip from its beginning, restarting it if it was playing.
  void Play();
  // Stops the main clip and every one-shot of this source.
  void Stop();
  // Plays a clip once over whatever is playing, at volume × volume_scale; it cannot be stopped on its own.
  void PlayOneShot(AudioClipPtr clip, float volume_scale = 1.0f);

  // Whether the main clip plays (one-shots do not count).
  bool is_playing() const;
  // Seconds into the main clip; 0 when it is not playing.
  double time() const;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  bool CanPlay(const char* what) const;
  AudioSystem* FindSystem() const;

  AudioClipPtr clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool play_on_awake_ = false;
  AudioMixerGroup* output_ = nullptr;
  VoiceId main_voice_ = 0;
};

}  // namespace engine
