// The simulation's match record, taken from whole matches played in the real match scene by the autopilot with
// the scripted delivery source: every delivery as the cards credited it, the cards' rows, the result.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/autoplay/autoplay_match.h"
#include "game/autoplay/match_record_json.h"
#include "game/autoplay/match_recorder.h"
#include "game/core/app_controller.h"
#include "game/core/delivery_events.h"
#include "game/match/match_manager.h"
#include "game/scenes/game_data.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/match_scene.h"
#include "game/scoring/batting_scorecard.h"
#include "game/scoring/bowling_score_card.h"
#include "scripted_delivery_source.h"
#include "store_fixture.h"
#include "tests/support/shipped_game_data.h"

namespace {

using Outcome = ScriptedDeliverySource::Outcome;

// Plain copies of what a match left behind. The recorder and the source die with the world inside
// Play(), so tests must not hold on to them.
struct Played {
  bool finished = false;
  MatchRecord record;
  std::map<Outcome, int> bowled;
  // Counted by the source and by the recorder independently; a difference means a delivery was
  // lost or entered twice.
  int source_deliveries = 0;
  int recorded_deliveries = 0;
};

struct SimPlan {
  int mode = GameMode::QuickPlay;
  std::uint64_t seed = 11;
  // The recorder hears every ball before the cards do (they subscribe again after it).
  bool recorder_first = false;
  // The delivery (counted from 0 over the match) the test says the time-out ended; -1 for none.
  int timed_out_release = -1;
};

// Plays one match from a fresh installation to its end. The prepare hook adds the recorder and the
// scripted source to the match, and their results are copied out before the world is destroyed.
Played Play(const SimPlan& plan) {
  Played played;
  // Declared before the world, so the installation outlives everything that runs in it.
  FreshInstallation installation(plan.seed);
  engine::World world;
  RegisterGameScenes(world, ShippedGameData());
  world.LoadSceneNow(SceneNumber::Splash);

  // Both are filled in by the prepare hook and stay null if the hook is never called, hence the
  // checks after the match.
  MatchRecorder* recorder = nullptr;
  ScriptedDeliverySource* source = nullptr;
  int releases = 0;
  engine::Subscription mark;  // dropped before the world goes
  AutoplaySetup setup;
  setup.mode = plan.mode;
  // The tests pass the same 2 to ExpectBallsMakeTheCards(); change both together.
  setup.overs = 2;
  setup.t1 = 2;
  setup.t2 = 5;
  // One seed feeds the installation, the autopilot and the delivery source, so the plan alone
  // decides how the match goes.
  setup.seed = plan.seed;
  setup.frame_time = 1.0f / 30.0f;
  // A ceiling on game time, so that a match that gets stuck ends as a failed test and not as an
  // endless run.
  setup.max_game_seconds = 4000.0;
  setup.prepare = [&](engine::World& w, MatchManager& m) {
    UseStandInDeliveries(w);  // the scripted source is the only one bowling
    recorder = &w.CreateObject("match recorder").AddComponent<MatchRecorder>(m);
    if (plan.recorder_first) {
      // Activates the recorder now, so it has subscribed before the cards do so again below.
      w.FlushCreated();
      std::vector<engine::Component*> cards{m._bowlingScoreCard1, m._battingScoreCard1, m._bowlingScoreCard2,
                                            m._battingScoreCard2};
      // All four cards go off before any comes back on; switching them off drops their
      // subscriptions, and switching them on queues them behind the recorder.
      for (engine::Component* card : cards) card->object().SetActive(false);
      for (engine::Component* card : cards) card->object().SetActive(true);
    }
    source = &w.CreateObject("delivery source").AddComponent<ScriptedDeliverySource>(plan.seed);
    if (plan.timed_out_release >= 0) {
      mark = DeliveryEvents::OnThrowBall.Subscribe([&] {
        // The count is compared before it goes up, so a plan of 4 marks the fifth release. It runs
        // on across the innings break.
        if (releases++ == plan.timed_out_release) recorder->MarkTimedOut();
      });
    }
  };
  played.finished = PlayWholeMatch(world, setup) != nullptr;
  if (recorder) {
    played.record = recorder->Record();
    played.recorded_deliveries = recorder->deliveries();
  }
  if (source) {
    played.bowled = source->bowled();
    played.source_deliveries = source->deliveries();
  }
  mark.Reset();
  return played;
}

// A kind that was never bowled has no entry in the map and counts as 0.
int Count(const std::map<Outcome, int>& bowled, Outcome o) {
  const auto it = bowled.find(o);
  return it == bowled.end() ? 0 : it->second;
}

// What the deliveries add up to must be what the cards say, row by row.
void ExpectBallsMakeTheCards(const InningsRecord& in, int overs) {
  // The legal count is also used while the loop runs: before each ball is added, it tells which
  // over that ball belongs to.
  int runs = 0, extras = 0, legal = 0, wickets = 0, fours = 0, sixes = 0;
  std::map<int, int> conceded, bowled;
  int over = 0;
  int over_bowler = -1;
  for (std::size_t k = 0; k < in.balls.size(); ++k) {
    const BallRecord& b = in.balls[k];
    SCOPED_TRACE(testing::Message() << "delivery " << k);
    // With five legal balls and a wide bowled, the next ball is still in over 0 (5 / 6); only
    // after the sixth legal ball does 6 / 6 give over 1.
    EXPECT_EQ(b.over, legal / 6) << "the over is the legal balls before it, over six";
    // The first ball needs its own condition, because the over starts at 0 and no change would be
    // seen.
    if (b.over != over || k == 0) over_bowler = b.bowler;
    over = b.over;
    EXPECT_EQ(b.bowler, over_bowler) << "one bowler bowls the over";
    // These four are assertions because the indexes are used below. A failure leaves only this
    // function; the calling test carries on.
    ASSERT_GE(b.bowler, 0);
    ASSERT_LT(b.bowler, static_cast<int>(in.bowling_rows.size()));
    ASSERT_GE(b.striker, 0);
    ASSERT_LT(b.striker, static_cast<int>(in.batting_rows.size()));
    EXPECT_FALSE(in.batting_rows[static_cast<std::size_t>(b.striker)].status.empty()) << "the striker is one who batted";
    EXPECT_EQ(b.legal, !b.wide && !b.no_ball);
    // A wide or a no-ball costs exactly one extra; runs beyond that are kept in the ball's runs.
    EXPECT_EQ(b.extras, b.legal ? 0 : 1);
    EXPECT_TRUE(b.boundary == 0 || b.boundary == 4 || b.boundary == 6);
    if (b.boundary != 0) {
      // On a no-ball the extra may make up one of the runs: a four needs at least 3 runs beside
      // its extra, while off a legal ball it needs all 4.
      EXPECT_GE(b.runs, b.boundary - (b.no_ball ? 1 : 0));
    }
    EXPECT_GE(b.speed, 110);
    EXPECT_LE(b.speed, 145);
    runs += b.runs;
    extras += b.extras;
    legal += b.legal ? 1 : 0;
    wickets += b.dismissal.empty() ? 0 : 1;
    fours += b.boundary == 4 ? 1 : 0;
    sixes += b.boundary == 6 ? 1 : 0;
    // The bowler is charged with extras too, but only legal balls count towards his overs: a wide
    // without runs adds 1 to conceded and 0 to bowled.
    conceded[b.bowler] += b.runs + b.extras;
    bowled[b.bowler] += b.legal ? 1 : 0;
  }
  EXPECT_EQ(runs + extras, in.total);
  EXPECT_EQ(extras, in.extras);
  EXPECT_EQ(legal, in.legal_balls);
  // At most, not exactly: an innings can end early when the side is all out or the chase is won.
  EXPECT_LE(legal, overs * 6);
  EXPECT_EQ(wickets, in.wickets);
  // Batting rows hold only the runs off the bat, so their sum is compared with runs and not with
  // the total.
  int row_fours = 0, row_sixes = 0, row_runs = 0;
  for (const BattingRow& r : in.batting_rows) {
    row_fours += r.fours;
    row_sixes += r.sixes;
    row_runs += r.runs;
  }
  EXPECT_EQ(fours, row_fours);
  EXPECT_EQ(sixes, row_sixes);
  EXPECT_EQ(runs, row_runs);
  // Goes through every row, including those who never bowled: the maps yield 0 for them, so a row
  // credited without a delivery fails.
  for (int row = 0; row < static_cast<int>(in.bowling_rows.size()); ++row) {
    const BowlingRow& r = in.bowling_rows[static_cast<std::size_t>(row)];
    EXPECT_EQ(conceded[row], r.runs) << r.name;
    EXPECT_EQ(bowled[row], r.balls) << r.name;
  }
}

TEST(SimRecord, EveryDeliveryAsTheCardsCreditedIt) {
  SimPlan plan;
  plan.timed_out_release = 4;
  const Played p = Play(plan);
  ASSERT_TRUE(p.finished) << "the result panel never opened";
  const MatchRecord& r = p.record;
  ASSERT_EQ(r.innings.size(), 2u);
  EXPECT_EQ(r.innings[0].batting, r.innings[1].bowling);
  EXPECT_EQ(r.innings[0].bowling, r.innings[1].batting);
  EXPECT_TRUE(r.winner == r.innings[0].batting || r.winner == r.innings[1].batting);
  EXPECT_FALSE(r.margin.empty());
  for (const InningsRecord& in : r.innings) {
    EXPECT_EQ(in.batting_rows.size(), 11u);
    EXPECT_EQ(in.bowling_rows.size(), 11u);
    ExpectBallsMakeTheCards(in, 2);
  }

  // Every delivery the source bowled is there once, as what it was.
  ASSERT_EQ(p.recorded_deliveries, p.source_deliveries);
  std::map<std::string, int> dismissals;
  int wides = 0, no_balls = 0, fours = 0, sixes = 0;
  // Both innings go into one list, so that its index matches the match-wide release count used in
  // Play().
  std::vector<bool> timed_out;
  for (const InningsRecord& in : r.innings) {
    for (const BallRecord& b : in.balls) {
      if (!b.dismissal.empty()) ++dismissals[b.dismissal];
      wides += b.wide ? 1 : 0;
      no_balls += b.no_ball ? 1 : 0;
      fours += b.boundary == 4 ? 1 : 0;
      sixes += b.boundary == 6 ? 1 : 0;
      timed_out.push_back(b.timed_out);
    }
  }
  EXPECT_EQ(dismissals["B"], Count(p.bowled, Outcome::Bowled));
  EXPECT_EQ(dismissals["C"], Count(p.bowled, Outcome::Caught));
  EXPECT_EQ(dismissals["LBW"], Count(p.bowled, Outcome::Lbw));
  EXPECT_EQ(dismissals["Run out"], Count(p.bowled, Outcome::RunOut));
  // The four look-ups above insert a missing text with a count of 0, so the size is at least four
  // whatever was bowled; a fifth entry can only be some other text.
  EXPECT_EQ(dismissals.size(), 4u) << "no other status text";
  EXPECT_EQ(wides, Count(p.bowled, Outcome::Wide));
  EXPECT_EQ(no_balls, Count(p.bowled, Outcome::NoBallRuns));
  EXPECT_EQ(fours, Count(p.bowled, Outcome::Four));
  EXPECT_EQ(sixes, Count(p.bowled, Outcome::Six));
  // Makes sure that the marked delivery exists and that at least one unmarked delivery follows it.
  ASSERT_GT(timed_out.size(), 5u);
  for (std::size_t k = 0; k < timed_out.size(); ++k) EXPECT_EQ(timed_out[k], k == 4) << "delivery " << k;
}

// The entry is finished once every card has credited the ball, so who subscribed first changes nothing; and
// one seed plays the same match again.
TEST(SimRecord, TheSameWhoeverHearsTheBallFirst) {
  SimPlan after;
  after.seed = 23;
  SimPlan before = after;
  // The only difference between the two plans; the seed is copied.
  before.recorder_first = true;
  const Played a = Play(after);
  const Played b = Play(before);
  ASSERT_TRUE(a.finished);
  ASSERT_TRUE(b.finished);
  // A full two-over innings has twelve legal balls, so the comparison is not made on a nearly
  // empty record.
  EXPECT_GT(a.recorded_deliveries, 12);
  // Compared as text first, since a failure then prints both records; the comparison below covers
  // the record's own equality.
  EXPECT_EQ(ToJsonLine(a.record), ToJsonLine(b.record));
  EXPECT_EQ(a.record, b.record);
}

TEST(SimRecord, OneInningsInTheSingleInningsModes) {
  struct Case {
    int mode;
    std::size_t innings;
  };
  // The tournament is the contrast case with two innings; the other two modes must record just
  // one.
  for (const Case c : {Case{GameMode::Tournament, 2}, Case{GameMode::BeatYourBest, 1}, Case{GameMode::Challenge, 1}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    SimPlan plan;
    plan.mode = c.mode;
    // Each mode gets its own seed, and so its own run of deliveries.
    plan.seed = 31 + static_cast<std::uint64_t>(c.mode);
    const Played p = Play(plan);
    ASSERT_TRUE(p.finished);
    ASSERT_EQ(p.record.innings.size(), c.innings);
    for (const InningsRecord& in : p.record.innings) ExpectBallsMakeTheCards(in, 2);
    EXPECT_EQ(p.recorded_deliveries, p.source_deliveries);
  }
}

}  // namespace
