/*
 * Builds clips from a bare length, ready samples or a maker run on demand, settling frame count
 * and length in the constructor so that only samples() fills in anything later, and turning
 * unusable arguments into a clip of length 0.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, double length_seconds)
    : name_(std::move(name)), length_(std::isfinite(length_seconds) && length_seconds > 0 ? length_seconds : 0.0) {}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sample_rate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sample_rate_(sample_rate) {
  if (channels_ <= 0 || sample_rate_ <= 0) {
    samples_.clear();
    channels_ = 0;
    sample_rate_ = 0;
    return;
  }
  // A trailing partial frame cannot be played; drop it so the length and the data agree.
  samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
  // The cast keeps fractions of a second: 7 stereo samples are cut to 6, so 3 frames at 8000 Hz
  // last 0.000375 s.
  length_ = static_cast<double>(frames_) / sample_rate_;
}

AudioClip::AudioClip(std::string name, std::size_t frames, int channels, int sample_rate, SampleMaker make)
    : name_(std::move(name)), channels_(channels), sample_rate_(sample_rate), make_(std::move(make)) {
  if (channels_ <= 0 || sample_rate_ <= 0 || !make_) {
    channels_ = 0;
    sample_rate_ = 0;
    make_ = nullptr;
    return;
  }
  frames_ = frames;
  length_ = static_cast<double>(frames_) / sample_rate_;
}

const std::vector<std::int16_t>& AudioClip::samples() const {
  if (make_) {
    std::call_once(made_, [this] {
      samples_ = make_();
      // Keeps the data in step with length_, which was fixed before make_ ran: 100 stereo frames
      // need 200 values.
      samples_.resize(frames_ * static_cast<std::size_t>(channels_), 0);
    });
  }
  return samples_;
}

}  // namespace engine
