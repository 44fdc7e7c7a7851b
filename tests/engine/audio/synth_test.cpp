#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace synth = engine::synth;
using synth::Signal;
using synth::Wave;

namespace {

// The amplitude a steady tone settles to: the largest magnitude over the signal's second half.
float SettledPeak(const Signal& s) {
  float peak = 0.0f;
  for (std::size_t i = s.size() / 2; i < s.size(); ++i) peak = std::max(peak, std::fabs(s[i]));
  return peak;
}

// Rising zero crossings between two frames: the cycles of a tone there.
int Cycles(const Signal& s, std::size_t from, std::size_t to) {
  int cycles = 0;
  for (std::size_t i = from + 1; i < to; ++i) cycles += s[i - 1] < 0.0f && s[i] >= 0.0f;
  return cycles;
}

}  // namespace

TEST(Synth, FrameCountsGiveTheAskedLengthExactly) {
  const struct {
    double seconds;
    std::size_t frames;
  } cases[] = {{0.4, 17640}, {1.2, 52920}, {1.5, 66150}, {3.0, 132300}, {0.06, 2646}, {0.0, 0}, {-1.0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(synth::FramesFor(c.seconds), c.frames) << c.seconds;
    if (c.frames == 0) continue;
    const engine::AudioClipPtr clip = synth::ToClip("x", Signal(c.frames, 0.0f));
    EXPECT_EQ(clip->length(), c.seconds);
    EXPECT_EQ(clip->sample_rate(), synth::kSampleRate);
    EXPECT_EQ(clip->channels(), 1);
  }
  EXPECT_EQ(synth::FramesFor(std::numeric_limits<double>::quiet_NaN()), 0u);
}

TEST(Synth, NoiseFollowsItsSeedAlone) {
  synth::Noise a(7), b(7), c(8);
  const Signal first = synth::WhiteNoise(1000, a);
  EXPECT_EQ(first, synth::WhiteNoise(1000, b));
  EXPECT_NE(first, synth::WhiteNoise(1000, c));
  float low = 1.0f, high = -1.0f, sum = 0.0f;
  for (float s : first) {
    low = std::min(low, s);
    high = std::max(high, s);
    sum += s;
  }
  EXPECT_GE(low, -1.0f);
  EXPECT_LT(high, 1.0f);
  EXPECT_LT(low, -0.9f);
  EXPECT_GT(high, 0.9f);
  EXPECT_NEAR(sum / 1000.0f, 0.0f, 0.06f);
  synth::Noise zero(0);  // a zero state would give zeros for ever
  EXPECT_NE(zero.NextBits(), zero.NextBits());
}

TEST(Synth, OscillatorsRunAtTheirFrequencyAndGlide) {
  for (Wave wave : {Wave::Sine, Wave::Saw, Wave::Square}) {
    const Signal tone = synth::Oscillator(wave, synth::kSampleRate, 440.0f, 440.0f, 0.25f);
    EXPECT_NEAR(Cycles(tone, 0, tone.size()), 440, 1) << static_cast<int>(wave);
    EXPECT_LT(SettledPeak(tone), 1.3f) << static_cast<int>(wave);  // band-limited edges overshoot only a little
    EXPECT_GT(SettledPeak(tone), 0.9f) << static_cast<int>(wave);
  }
  // Exponential: the pitch halfway through a glide from 100 to 400 Hz is 200 Hz.
  const Signal glide = synth::Oscillator(Wave::Sine, synth::kSampleRate, 100.0f, 400.0f, 0.25f);
  const std::size_t tenth = glide.size() / 10;
  EXPECT_NEAR(Cycles(glide, 0, tenth), 11, 2);
  EXPECT_NEAR(Cycles(glide, 5 * tenth - tenth / 2, 5 * tenth + tenth / 2), 20, 2);
  EXPECT_NEAR(Cycles(glide, 9 * tenth, glide.size()), 37, 2);
}

TEST(Synth, FiltersPassTheirBandAndCutTheRest) {
  const auto through = [](float hz, void (*filter)(Signal&)) {
    Signal tone = synth::Oscillator(Wave::Sine, 22050, hz, hz);
    filter(tone);
    return SettledPeak(tone);
  };
  const auto low = [](Signal& s) { synth::LowPass(s, 500.0f); };
  const auto high = [](Signal& s) { synth::HighPass(s, 500.0f); };
  const auto band = [](Signal& s) { synth::BandPass(s, 1500.0f, 4.0f); };
  EXPECT_GT(through(50.0f, low), 0.95f);
  EXPECT_LT(through(8000.0f, low), 0.1f);
  EXPECT_LT(through(50.0f, high), 0.15f);
  EXPECT_GT(through(8000.0f, high), 0.9f);
  EXPECT_NEAR(through(1500.0f, band), 1.0f, 0.02f);  // unit gain at the centre, however narrow
  EXPECT_LT(through(300.0f, band), 0.1f);
  EXPECT_LT(through(8000.0f, band), 0.1f);

  // A gliding band follows its centre: a 3 kHz tone is cut at the start of a 500 Hz to 6 kHz glide and passed
  // where the glide goes through 3 kHz.
  Signal tone = synth::Oscillator(Wave::Sine, synth::kSampleRate, 3000.0f, 3000.0f);
  synth::BandPass(tone, 500.0f, 6000.0f, 6.0f);
  const auto peak_between = [&](double from, double to) {
    float peak = 0.0f;
    for (std::size_t i = synth::FramesFor(from); i < synth::FramesFor(to); ++i) {
      peak = std::max(peak, std::fabs(tone[i]));
    }
    return peak;
  };
  EXPECT_LT(peak_between(0.1, 0.2), 0.15f);
  EXPECT_GT(peak_between(0.65, 0.8), 0.8f);
}

TEST(Synth, EnvelopesStartAndEndInSilence) {
  for (std::size_t frames : {std::size_t{441}, std::size_t{44100}}) {
    Signal held(frames, 1.0f);
    synth::ApplyAdsr(held, synth::Adsr{0.01f, 0.05f, 0.5f, 0.1f});
    EXPECT_EQ(held.front(), 0.0f) << frames;
    EXPECT_EQ(held.back(), 0.0f) << frames;
    EXPECT_LE(*std::max_element(held.begin(), held.end()), 1.0f) << frames;
    // Cut short, a segment never jumps: no step between samples larger than the attack's.
    for (std::size_t i = 1; i < frames; ++i) ASSERT_LT(std::fabs(held[i] - held[i - 1]), 0.01f) << frames << " @" << i;
  }
  Signal long_held(synth::kSampleRate, 1.0f);
  synth::ApplyAdsr(long_held, synth::Adsr{0.01f, 0.05f, 0.5f, 0.1f});
  EXPECT_NEAR(long_held[synth::FramesFor(0.5)], 0.5f, 1e-6f);

  Signal struck(synth::kSampleRate, 1.0f);
  synth::ApplyStrike(struck, 0.001f, 0.1f);
  EXPECT_EQ(struck.front(), 0.0f);
  EXPECT_NEAR(struck[synth::FramesFor(0.101)], std::exp(-1.0f), 1e-3f);

  Signal faded(1000, 1.0f);
  synth::FadeEdges(faded, 0.001f, 0.002f);
  EXPECT_EQ(faded.front(), 0.0f);
  EXPECT_EQ(faded.back(), 0.0f);
  EXPECT_EQ(faded[500], 1.0f);
}

TEST(Synth, LevelsAndClipsNeverWrapAround) {
  Signal s = {0.1f, -0.4f, 0.2f};
  synth::Normalize(s, 0.8f);
  EXPECT_FLOAT_EQ(s[1], -0.8f);
  EXPECT_FLOAT_EQ(s[0], 0.2f);
  Signal silent(10, 0.0f);
  synth::Normalize(silent, 0.8f);
  EXPECT_EQ(silent, Signal(10, 0.0f));

  Signal mixed(4, 0.0f);
  synth::MixInto(mixed, {1.0f, 1.0f, 1.0f}, 2, 0.5f);  // runs past the end: the rest is dropped
  EXPECT_EQ(mixed, (Signal{0.0f, 0.0f, 0.5f, 0.5f}));
  synth::MixInto(mixed, {1.0f}, 9);
  EXPECT_EQ(mixed, (Signal{0.0f, 0.0f, 0.5f, 0.5f}));

  const engine::AudioClipPtr clip =
      synth::ToClip("loud", {1.5f, -2.0f, 0.5f, std::numeric_limits<float>::quiet_NaN(), -1.0f});
  EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{32767, -32767, 16384, 0, -32767}));
}

TEST(Synth, LoopsMeetAtTheirEnds) {
  synth::Noise noise(3);
  Signal murmur = synth::WhiteNoise(44100 + 4410, noise);
  synth::LowPass(murmur, 300.0f);
  synth::LowPass(murmur, 300.0f);
  float largest_step = 0.0f;
  for (std::size_t i = 1; i < murmur.size(); ++i) {
    largest_step = std::max(largest_step, std::fabs(murmur[i] - murmur[i - 1]));
  }
  const float natural_step = std::fabs(murmur[44100] - murmur[44099]);

  synth::MakeLoop(murmur, 4410);
  ASSERT_EQ(murmur.size(), 44100u);
  // The wrap is the step the unlooped signal took at that point, no larger than any step inside it.
  EXPECT_NEAR(std::fabs(murmur.front() - murmur.back()), natural_step, 1e-6f);
  EXPECT_LE(std::fabs(murmur.front() - murmur.back()), largest_step);
}

TEST(Synth, ClipsMadeOnDemandKeepTheirPromisedLengthAndAreMadeOnce) {
  int made = 0;
  struct Case {
    std::vector<std::int16_t> given;
    std::vector<std::int16_t> kept;
  };
  const Case cases[] = {
      {{1, 2, 3, 4}, {1, 2, 3, 4}},
      {{1, 2}, {1, 2, 0, 0}},           // a short recipe ends in silence
      {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4}},  // a long one is cut
  };
  for (const Case& c : cases) {
    made = 0;
    const engine::AudioClip clip("lazy", 4, 1, 4, [&] {
      ++made;
      return c.given;
    });
    EXPECT_TRUE(clip.has_samples());
    EXPECT_EQ(clip.frame_count(), 4u);
    EXPECT_DOUBLE_EQ(clip.length(), 1.0);
    EXPECT_EQ(made, 0) << "made before anyone asked";
    EXPECT_EQ(clip.samples(), c.kept);
    EXPECT_EQ(clip.samples(), c.kept);
    EXPECT_EQ(made, 1);
  }
  const engine::AudioClip no_maker("none", 4, 1, 4, nullptr);
  EXPECT_FALSE(no_maker.has_samples());
  EXPECT_TRUE(no_maker.samples().empty());
}
