/*
 * Follows audio sources through playing, swapping clips, stopping, deactivation and cloning. A
 * test acts on a source and then compares its state with what the silent back end recorded as
 * started, stopped or finished. Stopped means cut short and Finished means the clip ran out, so
 * the two lists tell apart how a voice ended. Times are counted in frames of 1/60 s.
 */
#include "audio_fixture.h"

using engine::MakeClip;

namespace {
// Starts its source from inside a frame, as game code does.
struct PlayOnStart : engine::Component {
  // Must be set before the first step, since OnStart uses it without a check.
  engine::AudioSource* source = nullptr;
  void OnStart() override { source->Play(); }
};
}  // namespace

TEST_F(AudioFixture, OneShotPlaysOverTheMainClipButAClipSwapCutsIt) {
  source.set_clip(MakeClip("anthem", 10.0));
  source.Play();
  source.PlayOneShot(MakeClip("bat", 0.3));
  world.Step(1.0f / 60);
  EXPECT_TRUE(source.is_playing());
  EXPECT_TRUE(backend.Clips(Kind::Stopped).empty());
  EXPECT_NE(backend.FindPlaying("anthem"), nullptr);
  EXPECT_TRUE(backend.FindPlaying("bat")->one_shot);

  // Setting a clip stops the main voice at once but does not start the new one; that takes another
  // Play.
  source.set_clip(MakeClip("four", 2.0));
  EXPECT_FALSE(source.is_playing());
  EXPECT_EQ(backend.Clips(Kind::Stopped), Clips{"anthem"});
  EXPECT_NE(backend.FindPlaying("bat"), nullptr) << "a clip swap leaves one-shots alone";

  source.Play();
  EXPECT_TRUE(source.is_playing());
  EXPECT_EQ(backend.Clips(Kind::Started), (Clips{"anthem", "bat", "four"}));

  // Playing again restarts the line rather than layering a second copy over it.
  world.RunFrames(30);
  // After half a second the 0.3 s bat has ended by itself, so it is not among the stopped clips.
  // Only four, still running, is cut by the new Play.
  source.Play();
  EXPECT_EQ(backend.Clips(Kind::Stopped), (Clips{"anthem", "four"}));
  EXPECT_DOUBLE_EQ(source.time(), 0.0);
}

TEST_F(AudioFixture, ClipsEndByThemselvesAfterTheirLengthInRealTime) {
  world.set_time_scale(0);  // a paused match: lines still finish
  source.set_clip(MakeClip("six", 1.0));
  source.Play();
  source.PlayOneShot(MakeClip("click", 0.5));
  world.RunFrames(30);
  EXPECT_TRUE(source.is_playing());
  EXPECT_EQ(backend.Clips(Kind::Finished), Clips{"click"});
  // 59 frames in all, one short of the clip's second, so the next step must be the one that ends
  // it.
  world.RunFrames(29);
  EXPECT_TRUE(source.is_playing());
  EXPECT_NEAR(source.time(), 59.0 / 60, 1e-4);
  world.Step(1.0f / 60);
  EXPECT_FALSE(source.is_playing());
  EXPECT_EQ(backend.Clips(Kind::Finished), (Clips{"click", "six"}));
  EXPECT_TRUE(backend.playing().empty());
  // Finished voices are released by the audio system too, not just by the back end.
  EXPECT_EQ(audio.voice_count(), 0u);
}

TEST_F(AudioFixture, AClipStartedDuringAFrameStillPlaysItsWholeLength) {
  source.set_clip(MakeClip("six", 1.0));
  // OnStart runs inside the first step, so that step's time must not count against the clip. It
  // still plays after 60 steps and ends on the 61st; counting the first step would end it one
  // frame early.
  speaker.AddComponent<PlayOnStart>().source = &source;
  world.Step(1.0f / 60);
  ASSERT_TRUE(source.is_playing());
  world.RunFrames(59);
  EXPECT_TRUE(source.is_playing());
  world.Step(1.0f / 60);
  EXPECT_FALSE(source.is_playing());
}

TEST_F(AudioFixture, LoopingClipWrapsAndPitchSetsTheRate) {
  source.set_clip(MakeClip("crowd", 0.5));
  source.set_loop(true);
  source.Play();
  // 100 frames are about 1.67 s, so the half-second clip has wrapped three times.
  world.RunFrames(100);
  EXPECT_TRUE(source.is_playing());
  EXPECT_LT(source.time(), 0.5);

  auto& fast = AddSource("fast");
  fast.set_pitch(2.0f);
  fast.set_clip(MakeClip("line", 1.0));
  fast.Play();
  // At pitch 2 the one-second clip lasts 30 frames, so it is still playing after 29.
  world.RunFrames(29);
  EXPECT_TRUE(fast.is_playing());
  world.Step(1.0f / 60);
  EXPECT_FALSE(fast.is_playing());
}

TEST_F(AudioFixture, StopDeactivationAndDestructionSilenceEverything) {
  source.set_clip(MakeClip("music", 60.0));
  source.set_loop(true);
  source.Play();
  source.PlayOneShot(MakeClip("horn", 3.0));
  // Stop silences one-shots as well, unlike a clip swap.
  source.Stop();
  EXPECT_FALSE(source.is_playing());
  EXPECT_TRUE(backend.playing().empty());

  source.Play();
  source.PlayOneShot(MakeClip("horn", 3.0));
  speaker.SetActive(false);
  // Checked without a step in between: deactivation cuts the voices immediately.
  EXPECT_TRUE(backend.playing().empty());

  auto& other = AddSource("other");
  other.set_clip(MakeClip("music", 60.0));
  other.Play();
  other.object().Destroy();
  // Destruction takes effect at the end of the first step; the second runs a full frame with the
  // source gone.
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);
  EXPECT_TRUE(backend.playing().empty());
  EXPECT_EQ(audio.voice_count(), 0u);
}

TEST_F(AudioFixture, InactiveSourceOrMissingClipPlaysNothing) {
  source.Play();  // no clip
  source.PlayOneShot(nullptr);
  speaker.SetActive(false);
  source.set_clip(MakeClip("four", 1.0));
  source.Play();
  source.PlayOneShot(MakeClip("four", 1.0));
  // Neither call left even a start record, so nothing began and was then cut.
  EXPECT_TRUE(backend.records().empty());
  EXPECT_TRUE(log.Contains("cannot play while inactive"));

  // Re-activated with play-on-awake, it starts by itself.
  source.set_play_on_awake(true);
  // The clip set while the object was inactive was kept, and it is the one that starts now.
  speaker.SetActive(true);
  EXPECT_TRUE(source.is_playing());
}

TEST_F(AudioFixture, CloneCarriesSettingsButNotWhatIsPlaying) {
  source.set_clip(MakeClip("crowd", 5.0));
  source.set_volume(0.4f);
  source.set_loop(true);
  source.set_output(audio.mixer().FindGroup("Sfx"));
  source.Play();
  auto& copy = *speaker.Clone().GetComponent<engine::AudioSource>();
  // Completes the clone's creation first, so the check below would also catch a clone that starts
  // playing as it comes into the world.
  world.FlushCreated();
  EXPECT_FALSE(copy.is_playing());
  EXPECT_EQ(copy.clip()->name(), "crowd");
  EXPECT_FLOAT_EQ(copy.volume(), 0.4f);
  EXPECT_TRUE(copy.loop());
  EXPECT_EQ(copy.output(), audio.mixer().FindGroup("Sfx"));
  copy.Stop();
  EXPECT_TRUE(source.is_playing()) << "stopping the copy must not touch the original's voice";
}
