/*
 * Checks how CricketParticles answers hit events raised through the static
 * ScoreCardManager::OnHitEvent: an event kind with an effect shows one entry of cricketParticls,
 * other kinds show nothing. Make builds the holder and its hidden effects, Hit raises an event,
 * and Showing reduces the effects' active flags to one index to compare. The tests move the world
 * clock themselves with RunTo and Step, because a showing effect lasts about five seconds and
 * turns later events away meanwhile.
 */
#include "game/presentation/cricket_particles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "game/scoring/score_card_manager.h"
#include "tests/support/presentation_fixture.h"

namespace {

class ParticlesTest : public PresentationTest {
 protected:
  // An effect holder with `count` effects, all hidden.
  void Make(int count) {
    auto& o = world.CreateObject("effects");
    particles = &o.AddComponent<CricketParticles>();
    for (int i = 0; i < count; ++i) {
      auto& e = world.CreateObject("effect " + std::to_string(i));
      e.SetActive(false);
      particles->cricketParticls.push_back(&e);
    }
    world.Step(kFrame);
  }
  // Index of the one effect showing, -1 for none, -2 for several.
  int Showing() const {
    int found = -1;
    for (std::size_t i = 0; i < particles->cricketParticls.size(); ++i) {
      if (!particles->cricketParticls[i]->active_self()) continue;
      // Once at -2 it stays there, since a further active effect no longer finds -1: three showing
      // give 0, then -2, then -2.
      found = found == -1 ? static_cast<int>(i) : -2;
    }
    return found;
  }
  void Hit(cricketeventType kind) { ScoreCardManager::OnHitEvent.Raise(kind, 0.0f); }

  CricketParticles* particles = nullptr;
};

TEST_F(ParticlesTest, EachEventShowsItsEffectForFiveSeconds) {
  struct Case {
    cricketeventType kind;
    int effect;
  };
  Make(8);
  for (const Case& k : {Case{Six, 0}, Case{Four, 1}, Case{Out, 2}, Case{NotOut, 3}, Case{Fifty, 4},
                        Case{Century, 5}, Case{OneFifty, 6}, Case{DoubleCentury, 7}, Case{NoBall, -1},
                        Case{WideBall, -1}, Case{Miss, -1}, Case{RunOut, -1}}) {
    SCOPED_TRACE(static_cast<int>(k.kind));
    const double t0 = world.time().time;
    Hit(k.kind);
    RunTo(t0 + 4.9);
    EXPECT_EQ(Showing(), k.effect);
    EXPECT_EQ(particles->checking, k.effect >= 0);
    RunTo(t0 + 5.1);
    EXPECT_EQ(Showing(), -1);
    EXPECT_FALSE(particles->checking);
  }
}

TEST_F(ParticlesTest, OneEffectAtATimeAndEventsWithoutAnEffectDoNotBlock) {
  Make(8);
  const double t0 = world.time().time;
  Hit(Four);
  RunTo(t0 + 3.0);
  Hit(Out);  // dropped: the four's effect is still on
  RunTo(t0 + 3.1);
  EXPECT_EQ(Showing(), 1);
  RunTo(t0 + 6.0);
  EXPECT_EQ(Showing(), -1) << "the dropped out never shows";

  Hit(WideBall);
  Hit(Six);
  world.Step(kFrame);
  EXPECT_EQ(Showing(), 0);
}

TEST_F(ParticlesTest, AShortEffectListShowsNothingForTheMissingIndexWithoutBlocking) {
  Make(4);
  Hit(Century);
  // Century wants index 5 but the list ends at 3; had it left the component busy, this Four at
  // index 1 would be dropped.
  Hit(Four);
  world.Step(kFrame);
  EXPECT_EQ(Showing(), 1);
}

TEST_F(ParticlesTest, SwitchingOffMidEffectHidesItAndLeavesTheNextEventFree) {
  Make(8);
  Hit(Six);
  RunTo(1.0);
  // One second in, long before the effect ends by itself; a busy state left behind would drop the
  // Four below.
  particles->object().SetActive(false);
  EXPECT_EQ(Showing(), -1);
  particles->object().SetActive(true);
  Hit(Four);
  world.Step(kFrame);
  EXPECT_EQ(Showing(), 1);
}

}  // namespace
