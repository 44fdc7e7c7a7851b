/*
 * Checks that a commentator varies its lines by the run's seed without using up the run's random
 * numbers. Picks seeds the global source, creates a commentator with five clips for a four, and
 * records the clip names of forty calls, which the test compares between seeds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/sound/commentator.h"
#include "tests/support/presentation_fixture.h"

namespace {

class CommentatorPicksTest : public PresentationTest {
 protected:
  CommentatorPicksTest() {
    world.GetSystem<engine::AudioSystem>().SetBackend(std::make_unique<engine::SilentAudioBackend>());
  }

  // The lines picked by a commentator created when the run's source was seeded with `seed`, for 40 fours.
  std::vector<std::string> Picks(std::uint64_t seed) {
    // Seeded before the commentator is created, since the picks are to follow the seed in force at
    // its creation.
    engine::Random::Global().Seed(seed);
    engine::SceneObject& o = world.CreateObject("voice");
    Commentator& c = o.AddComponent<Commentator>();
    c._ac = &o.AddComponent<engine::AudioSource>();
    Commentry en;
    for (const char* name : {"a", "b", "c", "d", "e"}) en._four.push_back(engine::MakeClip(name, 2.0));
    c._commentry = {en};
    world.FlushCreated();
    std::vector<std::string> picks;
    for (int i = 0; i < 40; ++i) {
      c.SayFour();
      picks.push_back(c._ac->clip()->name());
    }
    o.Destroy();
    world.Step(kFrame);
    return picks;
  }
};

TEST_F(CommentatorPicksTest, PicksLeaveTheRunsRandomSourceWhereItWasAndFollowTheRunsSeed) {
  engine::Random::Global().Seed(5);
  // A copy by value, so it keeps the state right after Seed(5). Picks(5) seeds the same state
  // again; one draw from the global source in there would make the next raw numbers differ.
  const engine::Random untouched = engine::Random::Global();
  const std::vector<std::string> first = Picks(5);
  engine::Random expected = untouched;
  EXPECT_EQ(engine::Random::Global().NextRaw(), expected.NextRaw()) << "forty lines took no draw from the game";

  EXPECT_EQ(Picks(5), first) << "the same seed says the same lines";
  EXPECT_NE(Picks(6), first) << "another seed, other lines";
}

}  // namespace
