#pragma once
// A sound asset: a name, a length and, when it was loaded from a file, its samples. Headless runs need only the
// length, which is what decides when a source stops playing; the samples are for back ends that make sound.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // A clip without samples: enough for timing, the silent back end and tests.
  AudioClip(std::string name, double length_seconds);
  // A clip of interleaved signed 16-bit samples; its length follows from them.
  AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sample_rate);
  // A clip of `frames` frames whose samples are made by `make` only when first asked for (a synthesised
  // effect): a headless run, which reads only the length, never spends the time or the memory on them.
  // Whatever `make` returns is cut or padded with silence to the frames promised.
  using SampleMaker = std::function<std::vector<std::int16_t>()>;
  AudioClip(std::string name, std::size_t frames, int channels, int sample_rate, SampleMaker make);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  double length() const { return length_; }
  bool has_samples() const { return frames_ > 0; }
  // Safe to call from any thread: samples made on demand are made once.
  const std::vector<std::int16_t>& samples() const;
  int channels() const { return channels_; }
  int sample_rate() const { return sample_rate_; }
  std::size_t frame_count() const { return frames_; }

 private:
  std::string name_;
  double length_ = 0.0;
  std::size_t frames_ = 0;
  mutable std::vector<std::int16_t> samples_;
  int channels_ = 0;
  int sample_rate_ = 0;
  SampleMaker make_;
  mutable std::once_flag made_;
};

// Clips are shared: by the sources that hold them, by data assets such as commentary pools, and by a back end
// while one of its voices still plays them.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr MakeClip(std::string name, double length_seconds) {
  return std::make_shared<const AudioClip>(std::move(name), length_seconds);
}

}  // namespace engine
