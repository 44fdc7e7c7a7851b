/*
 * Generates mono float signals, shapes them in place and quantises them into 16-bit clips.
 * Oscillator and WhiteNoise create a signal, the envelopes, filters and mixing functions rewrite
 * its samples, and ToClip ends the chain through ToSamples. Envelopes and filters start afresh on
 * each call, so a sound has to be processed whole, not in blocks. Order matters too: MakeLoop
 * shortens the signal, and a level set by Normalize holds only until a later step changes it.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The correction that rounds off a naive saw or square at a jump, so the jump does not alias. t is the phase
// in [0, 1), dt the phase step of one sample.
double PolyBlep(double t, double dt) {
  // Just after the jump the correction climbs from -1 to 0, and just before it from 0 to 1, so a
  // saw passes through 0 there. With dt 0 neither branch is taken, which avoids the division.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// A frequency glide as a constant ratio per sample, which makes it exponential (even steps in pitch).
double GlideRatio(float from, float to, std::size_t frames) {
  // The first frame sounds at from and the last at to, hence frames - 1 steps: 100 to 400 Hz over
  // 3 frames gives ratio 2, so 100, 200, 400. A non-positive end cannot glide and stays steady.
  if (frames < 2 || from <= 0.0f || to <= 0.0f || from == to) return 1.0;
  return std::pow(static_cast<double>(to) / from, 1.0 / static_cast<double>(frames - 1));
}

struct BiquadCoefficients {
  double b0, b2, a1, a2;  // b1 is zero for a band pass
};

// The band pass of constant 0 dB peak gain: unit gain at the centre whatever q is.
BiquadCoefficients BandPassCoefficients(double centre, double q) {
  const double nyquist_guard = 0.49 * kSampleRate;
  // Clamping the centre below half the sample rate keeps sin(w0), and so alpha, positive; that
  // keeps a2 below 1 and the filter stable.
  const double w0 = kTwoPi * std::clamp(centre, 1.0, nyquist_guard) / kSampleRate;
  const double alpha = std::sin(w0) / (2.0 * std::max(q, 0.05));
  const double a0 = 1.0 + alpha;
  return {alpha / a0, -alpha / a0, -2.0 * std::cos(w0) / a0, (1.0 - alpha) / a0};
}

// The share of the remaining gap to the input that a one-pole filter closes per sample: about
// 0.133 at 1000 Hz.
double OnePoleFactor(float cutoff_hz) {
  const double cutoff = std::clamp(static_cast<double>(cutoff_hz), 1.0, 0.49 * kSampleRate);
  return 1.0 - std::exp(-kTwoPi * cutoff / kSampleRate);
}

}  // namespace

std::size_t FramesFor(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0) return 0;
  return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

// The multiplier is odd, so different seeds stay different after the multiplication.
Noise::Noise(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
  if (state_ == 0) state_ = 0x2545F4914F6CDD1Dull;  // xorshift never leaves zero
}

std::uint64_t Noise::NextBits() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1Dull;
}

float Noise::Next() { return Uniform(-1.0f, 1.0f); }

float Noise::Uniform(float low, float high) {
  // The top 24 bits fill a float's mantissa exactly, so the result stays below high.
  const float unit = static_cast<float>(NextBits() >> 40) * (1.0f / 16777216.0f);
  return low + (high - low) * unit;
}

Signal Oscillator(Wave wave, std::size_t frames, float hz_from, float hz_to, float start_phase) {
  Signal out(frames);
  const double ratio = GlideRatio(hz_from, hz_to, frames);
  double hz = std::max(0.0f, hz_from);
  // The phase counts cycles, not radians, and wraps into [0, 1): -0.25 becomes 0.75.
  double phase = start_phase - std::floor(start_phase);
  for (std::size_t i = 0; i < frames; ++i) {
    // Half a cycle per sample is the highest frequency the rate can carry; the cap also keeps
    // PolyBlep's two ranges from overlapping.
    const double dt = std::min(hz / kSampleRate, 0.5);
    double value = 0.0;
    switch (wave) {
      case Wave::Sine:
        value = std::sin(kTwoPi * phase);
        break;
      case Wave::Saw:
        value = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        break;
      case Wave::Square: {
        // The square also falls at phase 0.5. Shifting by half a cycle puts that edge at 0, so the
        // same correction serves it with the opposite sign.
        const double half = phase + 0.5 - std::floor(phase + 0.5);
        value = (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(half, dt);
        break;
      }
    }
    out[i] = static_cast<float>(value);
    // Accumulating the phase, not computing it from i, keeps the wave continuous while hz changes.
    phase += dt;
    phase -= std::floor(phase);
    hz *= ratio;
  }
  return out;
}

Signal WhiteNoise(std::size_t frames, Noise& noise) {
  Signal out(frames);
  for (float& s : out) s = noise.Next();
  return out;
}

void ApplyAdsr(Signal& signal, const Adsr& envelope) {
  const double attack = std::max(0.0f, envelope.attack) * static_cast<double>(kSampleRate);
  const double decay = std::max(0.0f, envelope.decay) * static_cast<double>(kSampleRate);
  const double release = std::max(0.0f, envelope.release) * static_cast<double>(kSampleRate);
  const double sustain = std::clamp(envelope.sustain, 0.0f, 1.0f);
  const double n = static_cast<double>(signal.size());
  for (std::size_t i = 0; i < signal.size(); ++i) {
    const double t = static_cast<double>(i);
    double level = sustain;
    // A zero attack or decay never enters its branch, so neither division can be by zero.
    if (t < attack) {
      level = t / attack;
    } else if (t < attack + decay) {
      level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    }
    const double left = n - 1.0 - t;  // the last sample is 0, so the sound ends in silence
    // Release scales whatever level the earlier segments gave, so it may overlap them. At release
    // 0 the test never holds and the end is not faded.
    if (left < release) level *= left / release;
    signal[i] *= static_cast<float>(level);
  }
}

void ApplyStrike(Signal& signal, float attack, float time_constant) {
  const double attack_frames = std::max(0.0f, attack) * static_cast<double>(kSampleRate);
  // The fall per sample: 0.1 s is 4410 samples, after which level is 1/e. The floor on the time
  // constant prevents division by zero.
  const double fall = std::exp(-1.0 / (std::max(time_constant, 1e-5f) * static_cast<double>(kSampleRate)));
  double level = 1.0;
  for (std::size_t i = 0; i < signal.size(); ++i) {
    const double t = static_cast<double>(i);
    if (t < attack_frames) {
      signal[i] *= static_cast<float>(t / attack_frames);
    } else {
      signal[i] *= static_cast<float>(level);
      level *= fall;
    }
  }
}

void FadeEdges(Signal& signal, float fade_in, float fade_out) {
  const std::size_t n = signal.size();
  // Each fade is limited to the signal's length; in a short signal the two overlap and their gains
  // multiply.
  const std::size_t in = std::min(n, FramesFor(fade_in));
  const std::size_t out = std::min(n, FramesFor(fade_out));
  for (std::size_t i = 0; i < in; ++i) signal[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (std::size_t i = 0; i < out; ++i) signal[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// Here phase is in radians, unlike Oscillator's start_phase. A depth above 1 makes the gain
// negative in the troughs.
void ApplySwell(Signal& signal, float hz, float depth, float phase) {
  const double step = kTwoPi * hz / kSampleRate;
  for (std::size_t i = 0; i < signal.size(); ++i) {
    signal[i] *= static_cast<float>(1.0 + depth * std::sin(step * static_cast<double>(i) + phase));
  }
}

void LowPass(Signal& signal, float cutoff_hz) {
  const double a = OnePoleFactor(cutoff_hz);
  double y = 0.0;
  for (float& s : signal) {
    y += a * (s - y);
    s = static_cast<float>(y);
  }
}

void HighPass(Signal& signal, float cutoff_hz) {
  const double a = OnePoleFactor(cutoff_hz);
  double low = 0.0;
  for (float& s : signal) {
    low += a * (s - low);
    // What the low pass would keep is subtracted, leaving the part above the cutoff.
    s = static_cast<float>(s - low);
  }
}

void BandPass(Signal& signal, float centre_from, float centre_to, float q) {
  // A glide recomputes the coefficients every few samples: smooth to the ear, a fraction of the cost.
  constexpr std::size_t kGlideStep = 32;
  const bool glides = centre_from != centre_to;
  const double ratio = GlideRatio(centre_from, centre_to, signal.size());
  double centre = centre_from;
  BiquadCoefficients c = BandPassCoefficients(centre, q);
  double z1 = 0.0, z2 = 0.0;  // transposed direct form II
  for (std::size_t i = 0; i < signal.size(); ++i) {
    // The centre is computed from i directly, and z1 and z2 carry over, so the filter keeps
    // ringing across a coefficient change.
    if (glides && i % kGlideStep == 0) c = BandPassCoefficients(centre * std::pow(ratio, static_cast<double>(i)), q);
    const double x = signal[i];
    const double y = c.b0 * x + z1;
    // z1 needs the previous sample's z2, so it must be updated first.
    z1 = -c.a1 * y + z2;
    z2 = c.b2 * x - c.a2 * y;
    signal[i] = static_cast<float>(y);
  }
}

void MixInto(Signal& target, const Signal& source, std::size_t offset, float gain) {
  // This must precede the subtraction below, which would wrap around for an offset past the end.
  if (offset >= target.size()) return;
  const std::size_t n = std::min(source.size(), target.size() - offset);
  for (std::size_t i = 0; i < n; ++i) target[offset + i] += gain * source[i];
}

void Scale(Signal& signal, float gain) {
  for (float& s : signal) s *= gain;
}

void Normalize(Signal& signal, float peak) {
  float largest = 0.0f;
  for (float s : signal) largest = std::max(largest, std::fabs(s));
  // Silence would divide by zero, and an infinite sample would scale the rest to nothing; both
  // leave the signal unchanged.
  if (largest <= 0.0f || !std::isfinite(largest)) return;
  Scale(signal, std::clamp(peak, 0.0f, 0.999f) / largest);
}

void MakeLoop(Signal& signal, std::size_t overlap) {
  if (overlap == 0 || overlap >= signal.size()) return;
  // With 1000 samples and overlap 200 the loop is 800 long. Its first sample becomes old sample
  // 800, the natural successor of 799, so the wrap is continuous.
  const std::size_t frames = signal.size() - overlap;
  overlap = std::min(overlap, frames);
  for (std::size_t i = 0; i < overlap; ++i) {
    // Equal power keeps uncorrelated noise at one level through the fade.
    const double angle = 0.5 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(overlap);
    signal[i] = static_cast<float>(signal[i] * std::sin(angle) + signal[frames + i] * std::cos(angle));
  }
  // The tail is cut only now because the cross-fade reads it.
  signal.resize(frames);
}

std::vector<std::int16_t> ToSamples(const Signal& signal) {
  std::vector<std::int16_t> samples(signal.size());
  for (std::size_t i = 0; i < signal.size(); ++i) {
    // Non-finite samples become 0 before rounding. Scaling by 32767 keeps both signs symmetric, so
    // -1 gives -32767.
    const float s = std::isfinite(signal[i]) ? std::clamp(signal[i], -1.0f, 1.0f) : 0.0f;
    samples[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
  }
  return samples;
}

AudioClipPtr ToClip(std::string name, const Signal& signal) {
  return std::make_shared<const AudioClip>(std::move(name), ToSamples(signal), 1, kSampleRate);
}

}  // namespace engine::synth
