#include "game/sound/sound_recipes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sound_recipes {

using engine::synth::Adsr;
using engine::synth::Noise;
using engine::synth::Signal;
using engine::synth::FramesFor;
using engine::synth::Wave;
namespace synth = engine::synth;

namespace {

// A struck noise: the raw material of knocks, claps and crackle.
Signal NoiseBurst(Noise& noise, double seconds, float attack, float decay) {
  Signal burst = synth::WhiteNoise(FramesFor(seconds), noise);
  synth::ApplyStrike(burst, attack, decay);
  return burst;
}

// A struck tone, optionally gliding in pitch.
Signal Ping(Wave wave, double seconds, float hz_from, float hz_to, float attack, float decay) {
  Signal tone = synth::Oscillator(wave, FramesFor(seconds), hz_from, hz_to);
  synth::ApplyStrike(tone, attack, decay);
  return tone;
}

// A fixed-pitch horn voice: detuned saws and a square around hz, dulled by a two-stage low pass the way the
// trumpet of a horn dulls its reed.
Signal HornTone(std::size_t frames, float hz) {
  Signal tone(frames, 0.0f);
  synth::MixInto(tone, synth::Oscillator(Wave::Saw, frames, hz * 0.9985f, hz * 0.9985f), 0, 0.5f);
  synth::MixInto(tone, synth::Oscillator(Wave::Saw, frames, hz * 1.0015f, hz * 1.0015f, 0.37f), 0, 0.3f);
  synth::MixInto(tone, synth::Oscillator(Wave::Square, frames, hz, hz, 0.11f), 0, 0.35f);
  synth::LowPass(tone, 2200.0f);
  synth::LowPass(tone, 2200.0f);
  return tone;
}

// One blast of a horn; second_ratio > 0 adds the second tone of a two-tone horn.
Signal HornBlast(double seconds, float hz, float second_ratio) {
  const std::size_t frames = FramesFor(seconds);
  Signal blast = HornTone(frames, hz);
  if (second_ratio > 0.0f) synth::MixInto(blast, HornTone(frames, hz * second_ratio), 0, 0.8f);
  synth::ApplyAdsr(blast, Adsr{0.018f, 0.08f, 0.8f, 0.06f});
  return blast;
}

}  // namespace

Signal BatHit(std::size_t frames, int variant) {
  struct Wood {
    float knock_hz, knock_q, body_hz, low_hz;
  };
  constexpr std::array<Wood, 3> kWoods = {{{1500.0f, 2.5f, 820.0f, 210.0f},
                                           {1250.0f, 2.0f, 700.0f, 180.0f},
                                           {1850.0f, 3.0f, 960.0f, 245.0f}}};
  const Wood& wood = kWoods[static_cast<std::size_t>(std::clamp(variant, 0, 2))];
  Noise noise(101 + static_cast<std::uint64_t>(variant));
  Signal out(frames, 0.0f);

  Signal knock = NoiseBurst(noise, 0.04, 0.0008f, 0.011f);
  synth::BandPass(knock, wood.knock_hz, wood.knock_q);
  synth::MixInto(out, knock, 0, 6.0f);  // a narrow band of noise is quiet: it needs the gain to lead
  // The ball's first touch: a bright click on top of the knock.
  Signal click = NoiseBurst(noise, 0.006, 0.0002f, 0.0012f);
  synth::HighPass(click, 3000.0f);
  synth::MixInto(out, click, 0, 0.35f);
  synth::MixInto(out, Ping(Wave::Sine, 0.15, wood.body_hz, wood.body_hz, 0.0005f, 0.025f), 0, 0.35f);
  synth::MixInto(out, Ping(Wave::Sine, 0.38, wood.low_hz, wood.low_hz * 0.94f, 0.001f, 0.04f), 0, 0.25f);

  synth::Normalize(out, 0.9f);
  synth::FadeEdges(out, 0.0f, 0.02f);
  return out;
}

Signal SimpleHorn(std::size_t frames) {
  Signal out(frames, 0.0f);
  synth::MixInto(out, HornBlast(0.28, 330.0f, 1.26f), 0, 1.0f);
  synth::MixInto(out, HornBlast(0.85, 330.0f, 1.26f), FramesFor(0.40), 1.0f);
  synth::Normalize(out, 0.75f);
  return out;
}

Signal CelebrationHorn(std::size_t frames) {
  struct Blast {
    double start, seconds;
    float hz;
  };
  // Short, short, short, long up the chord, then an answer that holds the top note.
  constexpr std::array<Blast, 6> kFanfare = {{{0.00, 0.15, 392.00f},
                                              {0.19, 0.15, 523.25f},
                                              {0.38, 0.15, 659.25f},
                                              {0.57, 0.55, 783.99f},
                                              {1.25, 0.15, 659.25f},
                                              {1.44, 1.25, 783.99f}}};
  Signal out(frames, 0.0f);
  for (const Blast& b : kFanfare) {
    synth::MixInto(out, HornBlast(b.seconds, b.hz, 0.0f), FramesFor(b.start), 1.0f);
    // An octave below for the weight of a big air horn.
    synth::MixInto(out, HornBlast(b.seconds, b.hz * 0.5f, 0.0f), FramesFor(b.start), 0.5f);
  }
  synth::Normalize(out, 0.75f);
  return out;
}

Signal Firework(std::size_t frames, int variant) {
  Noise noise(301 + static_cast<std::uint64_t>(variant));
  Signal out(frames, 0.0f);
  const float boom_hz = noise.Uniform(90.0f, 125.0f);
  synth::MixInto(out, Ping(Wave::Sine, 0.7, boom_hz, 36.0f, 0.004f, 0.17f), 0, 1.0f);
  Signal thump = NoiseBurst(noise, 0.5, 0.002f, 0.08f);
  synth::LowPass(thump, 500.0f);
  synth::LowPass(thump, 500.0f);
  synth::MixInto(out, thump, 0, 2.5f);

  // Crackle: sparks bursting, many at first, fewer and fainter as they fall.
  const double length = static_cast<double>(frames) / synth::kSampleRate;
  const int sparks = 60 + static_cast<int>(noise.Uniform(0.0f, 30.0f));
  for (int k = 0; k < sparks; ++k) {
    const double at = 0.12 + (length - 0.2) * std::pow(noise.Uniform(0.0f, 1.0f), 1.6f);
    Signal pop = NoiseBurst(noise, noise.Uniform(0.003f, 0.008f), 0.0002f, noise.Uniform(0.0008f, 0.002f));
    synth::HighPass(pop, 1800.0f);
    const float fade = static_cast<float>(1.0 - at / length);
    synth::MixInto(out, pop, FramesFor(at), 2.5f * fade * noise.Uniform(0.4f, 1.0f));
  }
  synth::HighPass(out, 25.0f);
  synth::Normalize(out, 0.9f);
  synth::FadeEdges(out, 0.0f, 0.05f);
  return out;
}

Signal Applause(std::size_t frames) {
  Noise noise(401);
  Signal out(frames, 0.0f);
  const double length = static_cast<double>(frames) / synth::kSampleRate;
  // How hard the stand claps at a time: up fast, then dying away over the second half.
  const auto swell = [length](double t) {
    const double rise = std::min(1.0, t / 0.35);
    const double fall = std::clamp((length - t) / (length * 0.6), 0.0, 1.0);
    return static_cast<float>(rise * fall);
  };

  constexpr int kClappers = 24;
  for (int c = 0; c < kClappers; ++c) {
    // Every pair of hands rings at its own pitch and claps at its own pace.
    const float centre = noise.Uniform(900.0f, 2600.0f);
    const float q = noise.Uniform(1.2f, 2.5f);
    const float rate = noise.Uniform(3.5f, 5.5f);
    const float loudness = noise.Uniform(0.5f, 1.0f);
    const double stop = length * noise.Uniform(0.55f, 0.95f);
    for (double t = noise.Uniform(0.0f, 0.3f); t < stop; t += noise.Uniform(0.85f, 1.15f) / rate) {
      Signal clap = NoiseBurst(noise, 0.02, 0.0005f, noise.Uniform(0.003f, 0.006f));
      synth::BandPass(clap, centre, q);
      synth::MixInto(out, clap, FramesFor(t), loudness * swell(t));
    }
  }
  // The far stands, too many to hear apart.
  Signal wash = synth::WhiteNoise(frames, noise);
  synth::BandPass(wash, 1500.0f, 0.7f);
  for (std::size_t i = 0; i < frames; ++i) wash[i] *= swell(static_cast<double>(i) / synth::kSampleRate);
  synth::MixInto(out, wash, 0, 0.6f);

  synth::Normalize(out, 0.8f);
  synth::FadeEdges(out, 0.005f, 0.3f);
  return out;
}

Signal CrowdAmbience(std::size_t frames) {
  // Filters start from rest, so the head is made and thrown away; the tail beyond the loop is faded into its
  // start to close it.
  const std::size_t preroll = FramesFor(0.5);
  const std::size_t overlap = FramesFor(0.5);
  const std::size_t total = preroll + frames + overlap;
  Noise noise(501);

  Signal voices = synth::WhiteNoise(total, noise);
  Signal chatter = voices;
  synth::BandPass(voices, 420.0f, 0.8f);
  synth::BandPass(chatter, 1100.0f, 1.2f);
  synth::MixInto(voices, chatter, 0, 0.5f);
  // Syllables: the murmur's level wanders a few times a second.
  Signal syllables = synth::WhiteNoise(total, noise);
  synth::LowPass(syllables, 5.0f);
  synth::LowPass(syllables, 5.0f);
  synth::Normalize(syllables, 1.0f);
  for (std::size_t i = 0; i < total; ++i) voices[i] *= 0.75f + 0.25f * syllables[i];

  Signal rumble = synth::WhiteNoise(total, noise);
  synth::LowPass(rumble, 120.0f);
  synth::LowPass(rumble, 120.0f);
  synth::Normalize(rumble, 1.0f);
  synth::MixInto(voices, rumble, 0, 0.25f);
  synth::HighPass(voices, 40.0f);
  synth::LowPass(voices, 2500.0f);  // far off across the ground
  voices.erase(voices.begin(), voices.begin() + static_cast<std::ptrdiff_t>(preroll));

  // Slow swells of whole cycles over the loop, so they are as seamless as the noise.
  const float loop_seconds = static_cast<float>(frames) / synth::kSampleRate;
  synth::ApplySwell(voices, 1.0f / loop_seconds, 0.18f);
  synth::ApplySwell(voices, 3.0f / loop_seconds, 0.08f, 1.3f);
  synth::MakeLoop(voices, overlap);
  synth::Normalize(voices, 0.5f);
  return voices;
}

Signal UiClick(std::size_t frames) {
  Noise noise(601);
  Signal out(frames, 0.0f);
  synth::MixInto(out, Ping(Wave::Sine, 0.025, 2400.0f, 1800.0f, 0.0003f, 0.004f), 0, 1.0f);
  Signal snap = NoiseBurst(noise, 0.01, 0.0002f, 0.0015f);
  synth::BandPass(snap, 4000.0f, 1.5f);
  synth::MixInto(out, snap, 0, 0.6f);
  synth::Normalize(out, 0.6f);
  synth::FadeEdges(out, 0.0f, 0.005f);
  return out;
}

Signal SpinTick(std::size_t frames) {
  Noise noise(701);
  Signal out(frames, 0.0f);
  Signal tick = NoiseBurst(noise, 0.02, 0.0002f, 0.0025f);
  synth::BandPass(tick, 3200.0f, 4.0f);
  synth::MixInto(out, tick, 0, 4.0f);
  synth::MixInto(out, Ping(Wave::Sine, 0.02, 1300.0f, 1300.0f, 0.0002f, 0.003f), 0, 0.25f);
  synth::Normalize(out, 0.6f);
  synth::FadeEdges(out, 0.0f, 0.005f);
  return out;
}

Signal Coins(std::size_t frames) {
  // A metal ring: a bright fundamental with the inharmonic partials of a small disc.
  const auto ring = [](float hz) {
    const double seconds = 0.5;
    Signal ping = Ping(Wave::Sine, seconds, hz, hz, 0.001f, 0.12f);
    synth::MixInto(ping, Ping(Wave::Sine, seconds, hz * 2.76f, hz * 2.76f, 0.001f, 0.05f), 0, 0.35f);
    synth::MixInto(ping, Ping(Wave::Sine, seconds, hz * 5.40f, hz * 5.40f, 0.0005f, 0.02f), 0, 0.15f);
    return ping;
  };
  Signal out(frames, 0.0f);
  synth::MixInto(out, ring(1975.5f), 0, 0.8f);
  synth::MixInto(out, ring(2637.0f), FramesFor(0.085), 1.0f);
  synth::Normalize(out, 0.7f);
  synth::FadeEdges(out, 0.0f, 0.03f);
  return out;
}

Signal TeamChange(std::size_t frames) {
  Noise noise(801);
  Signal out = synth::WhiteNoise(frames, noise);
  synth::BandPass(out, 400.0f, 3000.0f, 3.0f);
  synth::ApplyAdsr(out, Adsr{0.15f, 0.05f, 0.6f, 0.15f});
  synth::MixInto(out, Ping(Wave::Sine, 0.2, 660.0f, 660.0f, 0.002f, 0.05f), FramesFor(0.10), 0.35f);
  synth::MixInto(out, Ping(Wave::Sine, 0.2, 990.0f, 990.0f, 0.002f, 0.06f), FramesFor(0.16), 0.35f);
  synth::Normalize(out, 0.6f);
  synth::FadeEdges(out, 0.0f, 0.01f);
  return out;
}

}  // namespace sound_recipes
