#pragma once
// A sound asset: a name, a length and, when it was loaded from a file, its samples. Headless runs need only the
// length, which is what decides when a source stops playing; the samples are for back ends that make sound.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // A clip without samples: enough for timing, the silent back end and tests.
  AudioClip(std::string name, double length_seconds);
  // A clip of interleaved signed 16-bit samples; its length follows from them.
  AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sample_rate);

  const std::string& name() const { return name_; }
  double length() const { return length_; }
  bool has_samples() const { return !samples_.empty(); }
  const std::vector<std::int16_t>& samples() const { return samples_; }
  int channels() const { return channels_; }
  int sample_rate() const { return sample_rate_; }
  std::size_t frame_count() const { return channels_ > 0 ? samples_.size() / static_cast<std::size_t>(channels_) : 0; }

 private:
  std::string name_;
  double length_ = 0.0;
  std::vector<std::int16_t> samples_;
  int channels_ = 0;
  int sample_rate_ = 0;
};

// Clips are shared: by the sources that hold them, by data assets such as commentary pools, and by a back end
// while one of its voices still plays them.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr MakeClip(std::string name, double length_seconds) {
  return std::make_shared<const AudioClip>(std::move(name), length_seconds);
}

}  // namespace engine
