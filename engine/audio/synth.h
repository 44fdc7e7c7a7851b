#pragma once
// A small synthesiser for the game's effects. A recipe builds a mono float signal at 44100 Hz out of
// oscillators, seeded noise, envelopes and filters, then turns it into a 16-bit clip. Nothing here keeps state
// between calls and noise comes only from a seed the recipe owns, so a recipe gives the same samples every
// time, on any thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine::synth {

inline constexpr int kSampleRate = 44100;

// The working form of a sound: mono samples, nominally within -1 … 1 until Normalize decides the level.
using Signal = std::vector<float>;

// Seconds as a frame count, rounded, never negative. A clip of that many frames reports the length asked for
// exactly whenever the length is a whole number of samples (0.4 s is 17640 frames).
std::size_t FramesFor(double seconds);

// Seeded pseudo-random numbers (xorshift64*): cheap, and each recipe holds its own.
class Noise {
 public:
  explicit Noise(std::uint64_t seed);
  std::uint64_t NextBits();
  // Uniform in [-1, 1).
  float Next();
  // Uniform in [low, high).
  float Uniform(float low, float high);

 private:
  std::uint64_t state_;
};

enum class Wave { Sine, Saw, Square };

// A tone whose frequency glides exponentially from hz_from to hz_to over its length (equal values: steady).
// Saw and square are band-limited at their edges, so bright horns do not alias into whistles.
Signal Oscillator(Wave wave, std::size_t frames, float hz_from, float hz_to, float start_phase = 0.0f);
// White noise in [-1, 1).
Signal WhiteNoise(std::size_t frames, Noise& noise);

// Attack, decay to the sustain level, hold, and release over the signal's last release seconds. Segments
// longer than the signal are cut short, so a short signal never jumps to full level at its end.
struct Adsr {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 1.0f;
  float release = 0.05f;
};
void ApplyAdsr(Signal& signal, const Adsr& envelope);
// A linear rise over attack seconds, then an exponential fall with the given time constant (to 1/e).
void ApplyStrike(Signal& signal, float attack, float time_constant);
// Linear fades at both ends, for sounds whose own envelope does not reach zero there.
void FadeEdges(Signal& signal, float fade_in, float fade_out);
// Multiplies every sample by 1 + depth × sin(2π × hz × t + phase): a swell or a tremolo.
void ApplySwell(Signal& signal, float hz, float depth, float phase = 0.0f);

// One-pole filters: a gentle 6 dB per octave slope above (low pass) or below (high pass) the cutoff.
void LowPass(Signal& signal, float cutoff_hz);
void HighPass(Signal& signal, float cutoff_hz);
// A resonant two-pole band pass with unit gain at its centre; q sets how narrow it rings. The centre may glide
// exponentially from centre_from to centre_to over the signal.
void BandPass(Signal& signal, float centre_from, float centre_to, float q);
inline void BandPass(Signal& signal, float centre, float q) { BandPass(signal, centre, centre, q); }

// Adds source × gain into target from frame offset on; what would run past target's end is dropped.
void MixInto(Signal& target, const Signal& source, std::size_t offset = 0, float gain = 1.0f);
void Scale(Signal& signal, float gain);
// Scales the signal so its largest magnitude is peak (kept below 1, so the 16-bit form never clips); a silent
// signal stays silent.
void Normalize(Signal& signal, float peak);
// Turns a signal of frames + overlap samples into a seamless loop of frames samples: its last overlap samples
// are cross-faded into its beginning at equal power, so the sample after the loop's last is its first.
void MakeLoop(Signal& signal, std::size_t overlap);

// A signal as 16-bit samples, those beyond full scale saturated.
std::vector<std::int16_t> ToSamples(const Signal& signal);
// The clip of a signal: 16-bit mono at kSampleRate.
AudioClipPtr ToClip(std::string name, const Signal& signal);

}  // namespace engine::synth
