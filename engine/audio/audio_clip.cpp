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
  length_ = static_cast<double>(frame_count()) / sample_rate_;
}

}  // namespace engine
