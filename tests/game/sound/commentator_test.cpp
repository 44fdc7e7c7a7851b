/*
 * Runs the commentator in a stepped world over a silent audio backend and checks what is heard by
 * clip name. One table pairs each speaking method with its pool; it both fills the test languages
 * and drives the calls, so a name such as "hi/six" tells which language and which moment spoke.
 * Each test builds its commentators through the fixture, calls speaking methods, then reads either
 * the source's current clip or the backend's records of what started and stopped.
 */
#include "game/sound/commentator.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/scene_object.h"
#include "game/core/prefs_keys.h"
#include "tests/support/presentation_fixture.h"

namespace {

using Kind = engine::SilentAudioBackend::Kind;
using Method = void (Commentator::*)();
using Pool = Commentry::Pool Commentry::*;

// The name serves only as the tail of a clip's name. It must be unique in the table, or a line
// drawn from the wrong pool could pass as the right one.
struct Moment {
  const char* name;
  Method say;
  Pool pool;
};

// Every speaking method beside the pool it must draw from.
const std::vector<Moment>& Moments() {
  static const std::vector<Moment> moments{
      {"four", &Commentator::SayFour, &Commentry::_four},
      {"six", &Commentator::SaySix, &Commentry::_six},
      {"out", &Commentator::SayBowled, &Commentry::_out},
      {"catch", &Commentator::SayCatch, &Commentry::_catch},
      {"lbw", &Commentator::SayLBW, &Commentry::_lbw},
      {"newBatsman", &Commentator::SayNewBatsman, &Commentry::_newBatsman},
      {"matchStarting", &Commentator::SayStartingLines, &Commentry::_matchStarting},
      {"run", &Commentator::SayRun, &Commentry::_run},
      {"Inning2Intro", &Commentator::Say2ndInnings, &Commentry::_Inning2Intro},
      {"matchWin", &Commentator::MatchWin, &Commentry::_matchWin},
      {"matchLoose", &Commentator::MatchLoose, &Commentry::_matchLoose},
      {"ballMiss", &Commentator::BallMiss, &Commentry::_ballMiss},
      {"wideBall", &Commentator::WideBall, &Commentry::_wideBall},
      {"noBall", &Commentator::NoBall, &Commentry::_noBall},
      {"tossStart", &Commentator::TossStart, &Commentry::_tossStart},
      {"headsCall", &Commentator::HeadsCall, &Commentry::_headsCall},
      {"tailsCall", &Commentator::TailsCall, &Commentry::_tailsCall},
      {"batFirst", &Commentator::BatFirst, &Commentry::_batFirst},
      {"bowlFirst", &Commentator::BallFirst, &Commentry::_bowlFirst},
      {"gotTails", &Commentator::GotTails, &Commentry::_gotTails},
      {"gotHeads", &Commentator::GotHeads, &Commentry::_gotHeads},
      {"runout", &Commentator::SayrunOut, &Commentry::_runout},
      {"notOut", &Commentator::SayNotOut, &Commentry::_notOut},
  };
  return moments;
}

// Language `lang` with one line per moment, named "<lang>/<moment>".
Commentry OneLineEach(const std::string& lang) {
  Commentry c;
  // Member access binds tighter than .*, so m.pool is read first and then picks the pool inside c.
  for (const Moment& m : Moments()) (c.*m.pool).push_back(engine::MakeClip(lang + "/" + m.name, 3.0));
  return c;
}

class CommentatorTest : public PresentationTest {
 protected:
  // The base class is built first, so the world already exists here. The backend is handed over to
  // the audio system, and the returned reference is kept to read its records.
  CommentatorTest()
      : backend(world.GetSystem<engine::AudioSystem>().SetBackend(std::make_unique<engine::SilentAudioBackend>())) {}

  // A commentator created with the stored language number `stored` (none stored when absent).
  Commentator& Make(std::vector<Commentry> languages, std::optional<int> stored = std::nullopt) {
    // Stored before the commentator exists, so its start-up finds the number whenever it reads it.
    if (stored) engine::KeyValueStore::Instance().SetInt(PrefsKeys::commentryId, *stored);
    auto& o = world.CreateObject("commentator");
    source = &o.AddComponent<engine::AudioSource>();
    auto& c = o.AddComponent<Commentator>();
    c._ac = source;
    c._commentry = std::move(languages);
    // Flushed only after the source and the languages are set, so anything the flush starts finds
    // them in place.
    world.FlushCreated();
    return c;
  }
  // Gives an empty string when nothing plays. Needs a commentator from Make first, since the
  // source is null until then.
  std::string Playing() const { return source->is_playing() ? source->clip()->name() : std::string(); }

  engine::SilentAudioBackend& backend;
  // Follows the newest commentator: each call of Make points it at another source.
  engine::AudioSource* source = nullptr;
};

TEST_F(CommentatorTest, EveryMomentSpeaksFromItsOwnPool) {
  Commentator& c = Make({OneLineEach("en")});
  EXPECT_EQ(Commentator::_instance, &c);
  // No frame is stepped between moments, so each line must replace the last at once. A moment that
  // stayed silent would leave the previous name playing and fail.
  for (const Moment& m : Moments()) {
    (c.*m.say)();
    EXPECT_EQ(Playing(), std::string("en/") + m.name);
  }
}

TEST_F(CommentatorTest, PicksUniformlyFromThePoolAndAlwaysTheOnlyClipOfAOneClipPool) {
  Commentry en;
  for (const char* name : {"four/a", "four/b", "four/c"}) en._four.push_back(engine::MakeClip(name, 2.0));
  en._six.push_back(engine::MakeClip("six/only", 2.0));
  Commentator& c = Make({en});

  std::map<std::string, int> picks;
  for (int i = 0; i < 600; ++i) {
    c.SayFour();
    ++picks[Playing()];
  }
  // Silence would be counted too, under an empty name, and show up as a fourth entry.
  ASSERT_EQ(picks.size(), 3u) << "every variant comes up, and nothing outside the pool";
  // 600 picks over three clips average 200 each with a standard deviation of about 11.5, so the
  // bounds lie about five deviations away. A clip picked half the time would come near 300 and
  // fail.
  for (const auto& [name, n] : picks) {
    EXPECT_GT(n, 140) << name;
    EXPECT_LT(n, 260) << name;
  }

  for (int i = 0; i < 20; ++i) {
    c.SaySix();
    EXPECT_EQ(Playing(), "six/only");
  }
}

TEST_F(CommentatorTest, ANewerLineCutsTheOlderAndAnEmptyPoolLeavesTheCurrentLinePlaying) {
  Commentry en;
  en._four.push_back(engine::MakeClip("four", 4.0));
  en._six.push_back(engine::MakeClip("six", 4.0));
  Commentator& c = Make({en});

  c.SayFour();
  // The first line is 4.0 long and only 1.0 in, so it is still playing when the next one cuts it.
  RunTo(1.0);
  c.SaySix();
  world.Step(kFrame);
  EXPECT_EQ(backend.Clips(Kind::Stopped), std::vector<std::string>{"four"});
  // Asserted, not expected, because the next line indexes the first entry.
  ASSERT_EQ(backend.playing().size(), 1u);
  EXPECT_EQ(backend.playing()[0].clip, "six");

  c.SayRun();  // empty pool
  c.BallMiss();
  world.Step(kFrame);
  EXPECT_EQ(Playing(), "six");
  // The records build up over the whole test, so unchanged lists show that the two empty pools
  // neither started nor stopped anything.
  EXPECT_EQ(backend.Clips(Kind::Started), (std::vector<std::string>{"four", "six"}));
  EXPECT_EQ(backend.Clips(Kind::Stopped), std::vector<std::string>{"four"}) << "the six line plays on";
}

TEST_F(CommentatorTest, StoredLanguageOutsideTheListFallsBackToLanguageZero) {
  struct Case {
    std::optional<int> stored;
    const char* heard;
  };
  // With two languages only 0 and 1 are valid: 2 is the first number past the end, -1 lies below
  // the start, and 99 is far outside.
  for (const Case& k : {Case{std::nullopt, "en/six"}, Case{1, "hi/six"}, Case{2, "en/six"}, Case{-1, "en/six"},
                        Case{99, "en/six"}}) {
    SCOPED_TRACE(k.stored ? std::to_string(*k.stored) : "none");
    // The store outlives each case, so without this a case that stores nothing could read the
    // number left by the one before.
    engine::KeyValueStore::Instance().DeleteKey(PrefsKeys::commentryId);
    Commentator& c = Make({OneLineEach("en"), OneLineEach("hi")}, k.stored);
    c.SaySix();
    EXPECT_EQ(Playing(), k.heard);
    // Destroyed and stepped away before the next case, so that each case has the only commentator.
    c.object().Destroy();
    world.Step(kFrame);
  }
  EXPECT_EQ(Commentator::_instance, nullptr) << "the destroyed commentator is no longer the instance";
}

TEST_F(CommentatorTest, WithoutLinesOrWithoutASourceEveryMomentIsSilent) {
  // With no languages at all, even the fallback to language zero has nothing to speak from.
  Commentator& silent = Make({});
  for (const Moment& m : Moments()) (silent.*m.say)();
  Commentator& speechless = Make({OneLineEach("en")});
  // Taken away only after creation, so the lines are there and the source alone is missing.
  speechless._ac = nullptr;
  for (const Moment& m : Moments()) (speechless.*m.say)();
  world.Step(kFrame);
  EXPECT_TRUE(backend.records().empty());
  // Leaving off the first letter matches both "Error" and "error".
  EXPECT_FALSE(log.Contains("rror"));
}

}  // namespace
