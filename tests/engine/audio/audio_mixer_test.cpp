/*
 * Checks volume from the decibel conversion up to what the back end receives for each voice.
 * Levels are set on the mixer by parameter name, and a voice's volume is the source volume, times
 * the one-shot scale if it has one, times the gain of its group and of Master.
 */
#include <cmath>
#include <limits>

#include "audio_fixture.h"
#include "engine/audio/decibels.h"

using engine::DecibelsToLinear;
using engine::LinearToDecibels;
using engine::MakeClip;

TEST(Decibels, ConvertBothWays) {
  struct Case {
    float db, linear;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The gain is 10^(dB/20), so -6 dB gives 0.501. Input is limited at both ends: -80 dB and below
  // is silence, and 60 dB gives the same 10 as 20 dB. NaN counts as silence.
  for (const Case c : {Case{0, 1}, Case{-6, 0.501f}, Case{-20, 0.1f}, Case{-80, 0}, Case{-200, 0}, Case{-inf, 0},
                       Case{nan, 0}, Case{20, 10}, Case{60, 10}}) {
    EXPECT_NEAR(DecibelsToLinear(c.db), c.linear, 1e-3) << c.db << " dB";
  }
  // The inverse has the same limits: zero, negative, NaN and tiny gains give -80, and 1000, which
  // would be 60 dB, gives 20.
  for (const Case c : {Case{0, 1}, Case{-2.499f, 0.75f}, Case{-6.021f, 0.5f}, Case{-80, 0}, Case{-80, -1},
                       Case{-80, nan}, Case{-80, 1e-9f}, Case{20, 1000}}) {
    EXPECT_NEAR(LinearToDecibels(c.linear), c.db, 1e-3) << c.linear;
  }
}

TEST_F(AudioFixture, ExposedParametersSetGroupVolumes) {
  engine::AudioMixer& mixer = audio.mixer();
  EXPECT_EQ(mixer.GetFloat("MusicVol"), 0.0f);
  EXPECT_TRUE(mixer.SetFloat("MusicVol", -6.0f));
  EXPECT_EQ(mixer.GetFloat("MusicVol"), -6.0f);
  // A slider at 0 would give log10(0): the mixer treats it as silence, not as a broken value.
  EXPECT_TRUE(mixer.SetFloat("SfxVol", 20 * std::log10(0.0f)));
  EXPECT_EQ(mixer.GetFloat("SfxVol"), -80.0f);
  // Unlike minus infinity, NaN is refused and the previous level stays.
  EXPECT_FALSE(mixer.SetFloat("SfxVol", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(mixer.GetFloat("SfxVol"), -80.0f);
  // A level that is too high is accepted but stored as the maximum, 20.
  EXPECT_TRUE(mixer.SetFloat("MasterVol", 45.0f));
  EXPECT_EQ(mixer.GetFloat("MasterVol"), 20.0f);

  // Parameter names are case-sensitive.
  EXPECT_FALSE(mixer.SetFloat("musicvol", 0.0f));
  EXPECT_FALSE(mixer.GetFloat("musicvol").has_value());
  EXPECT_TRUE(log.Contains("no parameter 'musicvol'"));
}

TEST_F(AudioFixture, SourcesPlayAtTheirVolumeTimesTheirGroups) {
  engine::AudioMixer& mixer = audio.mixer();
  mixer.SetFloat("MusicVol", -6.0f);
  source.set_output(mixer.FindGroup("Music"));
  source.set_volume(0.5f);
  source.set_clip(MakeClip("menu", 100.0));
  source.Play();
  auto& sfx = AddSource("sfx");
  sfx.set_output(mixer.FindGroup("Sfx"));
  sfx.PlayOneShot(MakeClip("bat", 10.0), 0.5f);
  auto& plain = AddSource("plain");
  plain.PlayOneShot(MakeClip("whistle", 10.0));

  // 0.5 from the source times 0.501 for -6 dB.
  EXPECT_NEAR(backend.FindPlaying("menu")->volume, 0.25f, 0.002f);
  EXPECT_FLOAT_EQ(backend.FindPlaying("bat")->volume, 0.5f);
  EXPECT_FLOAT_EQ(backend.FindPlaying("whistle")->volume, 1.0f);

  // Changes reach voices already playing at the next frame; Master is under every group.
  mixer.SetFloat("MasterVol", -80.0f);
  world.Step(1.0f / 60);
  // This includes the whistle, whose source was given no group: Master still applies to it.
  for (const auto& voice : backend.playing()) EXPECT_EQ(voice.volume, 0.0f) << voice.clip;
  mixer.SetFloat("MasterVol", 0.0f);
  mixer.SetFloat("SfxVol", -80.0f);
  source.set_volume(1.0f);
  world.Step(1.0f / 60);
  EXPECT_NEAR(backend.FindPlaying("menu")->volume, 0.501f, 0.002f);
  EXPECT_EQ(backend.FindPlaying("bat")->volume, 0.0f);
  // Muting Sfx leaves a source without a group alone.
  EXPECT_FLOAT_EQ(backend.FindPlaying("whistle")->volume, 1.0f);
}
