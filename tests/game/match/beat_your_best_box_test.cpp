// The running "BEAT YOUR BEST" box: the total against the best, and the new-best marker only when strictly above.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/menus/beat_your_best_box.h"
#include "game/scoring/score_card_manager.h"
#include "store_fixture.h"
#include "tests/support/frame_times.h"

namespace {

// Raises the ball-finished event at a wired-up box and reads its texts and markers before and
// after the 0.2 s delay with which it picks up the stored total. The box listens only while its
// object is active, so the test wires it inactive, switches it on, and at the end hides it to see
// that events no longer reach it.
TEST_F(FreshInstall, BeatYourBestBoxShowsANewBestOnlyAboveTheOldOne) {
  store().SetInt(PrefsKeys::ScoreToBeat, 40);
  engine::World world;
  auto& holder = world.CreateObject("box");
  holder.SetActive(false);
  auto& box = holder.AddComponent<BeatYourBestBox>();
  box._BeatyourBestScore = &world.CreateObject("score").AddComponent<engine::Text>();
  box._BeatyourBestScore->SetText("0");
  box._BeatyourBestHighest = &world.CreateObject("best").AddComponent<engine::Text>();
  box._oldScore = &world.CreateObject("old");
  box._newSocre = &world.CreateObject("new");
  box._newSocre->SetActive(false);
  world.FlushCreated();
  holder.SetActive(true);
  EXPECT_EQ(box._BeatyourBestHighest->text(), "40");

  BallData ball;
  // The second total equals the best of 40, the edge at which the new-best marker must still stay
  // hidden.
  for (const int total : {12, 40}) {
    store().SetInt(PrefsKeys::BeatYourBestScore, total);
    ScoreCardManager::OnBallFinished.Raise(ball);
    // Six frames stop short of the delay and the ten below carry on past it.
    world.RunFrames(6, kFrame);
    EXPECT_EQ(box._BeatyourBestScore->text(), "0") << "read 0.2 s after the ball, not at once";
    world.RunFrames(10, kFrame);
    EXPECT_EQ(box._BeatyourBestScore->text(), std::to_string(total));
    EXPECT_FALSE(box._newSocre->active_self());
    // Back to a known text, so the next pass can tell a fresh reading from the old one.
    box._BeatyourBestScore->SetText("0");
  }
  store().SetInt(PrefsKeys::BeatYourBestScore, 41);
  ScoreCardManager::OnBallFinished.Raise(ball);
  world.RunFrames(16, kFrame);
  EXPECT_TRUE(box._newSocre->active_self());
  EXPECT_FALSE(box._oldScore->active_self());

  holder.SetActive(false);  // hidden: no longer listening
  box._BeatyourBestScore->SetText("0");
  ScoreCardManager::OnBallFinished.Raise(ball);
  world.RunFrames(16, kFrame);
  EXPECT_EQ(box._BeatyourBestScore->text(), "0");
}

}  // namespace
