/*
 * Checks the sound bank's clips as data, without playing them: one shared clip per name, exact
 * lengths and format, repeatable recipes, and sample levels. Most tests walk the bank's own entry
 * table and fetch each clip by name, so a new entry is covered without a change here. The crowd
 * loop is held to a rule of its own, because it must join onto itself where other sounds begin and
 * end in silence.
 */
#include "game/sound/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/synth.h"
#include "game/sound/sound_recipes.h"

namespace {

constexpr double kFullScale = 32767.0;
constexpr std::string_view kLoop = "sfx/crowd_ambience";

// Keeps the order of the entry table, so two results can be compared position by position.
std::vector<engine::AudioClipPtr> EveryClip() {
  std::vector<engine::AudioClipPtr> clips;
  for (const SoundBank::Entry& e : SoundBank::Entries()) clips.push_back(SoundBank::Clip(e.name));
  return clips;
}

}  // namespace

TEST(SoundBank, ThreadsBuildingMatchesAtOnceShareOneClipPerName) {
  std::vector<std::vector<engine::AudioClipPtr>> seen(6);
  std::vector<std::thread> threads;
  // Each thread writes only its own slot of a vector sized beforehand, so the slots need no lock;
  // they are read only after every join.
  for (auto& clips : seen) threads.emplace_back([&clips] { clips = EveryClip(); });
  for (std::thread& t : threads) t.join();
  // This compares pointers, not samples: two equal clips built separately for one name would fail.
  for (const auto& clips : seen) EXPECT_EQ(clips, seen.front());
  EXPECT_EQ(EveryClip(), seen.front());
}

TEST(SoundBank, ClipsLastWhatTheMatchTimesThemBy) {
  // The lengths the match's sources have always had: a different one would move the match.
  const struct {
    std::string_view name;
    double length;
  } asked[] = {{"sfx/bat_hit_0", 0.4},  {"sfx/bat_hit_1", 0.4},  {"sfx/bat_hit_2", 0.4},
               {"sfx/horn_simple", 1.5}, {"sfx/horn_celebration", 3.0}, {"sfx/firework_0", 1.2},
               {"sfx/firework_1", 1.2}, {"sfx/firework_2", 1.2}};
  // These lengths are written out here, so changing one in the entry table passes the loop below
  // but fails this one. The comparison is exact, with no tolerance.
  for (const auto& a : asked) {
    const engine::AudioClipPtr clip = SoundBank::Clip(a.name);
    ASSERT_TRUE(clip) << a.name;
    EXPECT_EQ(clip->length(), a.length) << a.name;
    EXPECT_EQ(clip->name(), a.name);
  }
  for (const SoundBank::Entry& e : SoundBank::Entries()) {
    const engine::AudioClipPtr clip = SoundBank::Clip(e.name);
    ASSERT_TRUE(clip) << e.name;
    EXPECT_EQ(clip->length(), e.length) << e.name;
    EXPECT_EQ(clip->channels(), 1) << e.name;
    EXPECT_EQ(clip->sample_rate(), engine::synth::kSampleRate) << e.name;
  }
  // An unknown name gives an empty pointer, not a silent clip.
  EXPECT_FALSE(SoundBank::Clip("sfx/no_such_sound"));
}

TEST(SoundBank, RecipesGiveTheSameSamplesEveryTime) {
  for (int variant = 0; variant < 3; ++variant) {
    EXPECT_EQ(sound_recipes::BatHit(17640, variant), sound_recipes::BatHit(17640, variant));
    EXPECT_EQ(sound_recipes::Firework(52920, variant), sound_recipes::Firework(52920, variant));
  }
  // Guards against a recipe that ignores its variant, which the equalities above would let
  // through.
  EXPECT_NE(sound_recipes::BatHit(17640, 0), sound_recipes::BatHit(17640, 1));
  EXPECT_EQ(sound_recipes::Applause(44100), sound_recipes::Applause(44100));
  // Rebuilds the bank's clip from its recipe. The 0.6 must match the bank's length, or the sample
  // counts would differ.
  EXPECT_EQ(SoundBank::Clip("sfx/coins")->samples(),
            engine::synth::ToClip("again", sound_recipes::Coins(engine::synth::FramesFor(0.6)))->samples());
}

TEST(SoundBank, EverySoundIsHeardCleanly) {
  for (const SoundBank::Entry& e : SoundBank::Entries()) {
    const std::vector<std::int16_t>& s = SoundBank::Clip(e.name)->samples();
    ASSERT_FALSE(s.empty()) << e.name;
    double sum = 0.0, energy = 0.0;
    int peak = 0;
    for (std::int16_t v : s) {
      sum += v;
      energy += static_cast<double>(v) * v;
      peak = std::max(peak, std::abs(static_cast<int>(v)));
    }
    const double mean = sum / static_cast<double>(s.size());
    const double rms = std::sqrt(energy / static_cast<double>(s.size()));
    // The peak is an absolute value, so a sample at either end of the range counts as clipped.
    EXPECT_LT(peak, 32767) << e.name << ": clipped";
    EXPECT_GT(peak, 0.3 * kFullScale) << e.name << ": too quiet";
    // A single spike could satisfy the peak check; the root mean square needs energy across the
    // whole clip.
    EXPECT_GT(rms, 0.01 * kFullScale) << e.name << ": next to silent";
    EXPECT_LT(std::fabs(mean), 0.01 * kFullScale) << e.name << ": off centre";
    if (e.name == kLoop) continue;
    // A one-shot starts and ends in silence, so it never clicks on or off.
    EXPECT_LT(std::abs(s.front()), 0.01 * kFullScale) << e.name;
    EXPECT_LT(std::abs(s.back()), 0.01 * kFullScale) << e.name;
  }
}

TEST(SoundBank, TheCrowdLoopsWithoutAClick) {
  const std::vector<std::int16_t>& s = SoundBank::Clip(kLoop)->samples();
  ASSERT_GT(s.size(), 4u);
  // The murmur is noise, so its samples always step, sometimes steeply; a click is a step that breaks the
  // slope around it. So the bend at the wrap (the second difference across it) must look like any other.
  const auto bend = [&s](std::size_t before, std::size_t at, std::size_t after) {
    // Samples 10, 20, 30 lie on a line and give 0; 10, 20, 90 give |90 - 40 + 10| = 60.
    return std::abs(static_cast<int>(s[after]) - 2 * s[at] + s[before]);
  };
  double squares = 0.0;
  // Takes only inner samples, size - 2 of them, so the wrap itself does not raise the limit it is
  // measured against.
  for (std::size_t i = 1; i + 1 < s.size(); ++i) squares += std::pow(bend(i - 1, i, i + 1), 2);
  const double typical_bend = std::sqrt(squares / static_cast<double>(s.size() - 2));
  const std::size_t last = s.size() - 1;
  // Two bends reach across the join, one centred on the last sample and one on the first, and both
  // must stay within the limit.
  EXPECT_LT(bend(last - 1, last, 0), 3.0 * typical_bend);
  EXPECT_LT(bend(last, 0, 1), 3.0 * typical_bend);
}
