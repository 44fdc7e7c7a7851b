#include <gtest/gtest.h>

#include <string>

#include "app/sim_summary.h"

namespace {

BallRecord Ball(int runs, bool legal = true) {
  BallRecord b;
  b.runs = runs;
  b.legal = legal;
  b.extras = legal ? 0 : 1;
  return b;
}

// Two matches: the first with one delivery of every kind the summary counts, the second plain.
MatchRecord First() {
  InningsRecord one;
  one.total = 14;
  one.wickets = 2;
  one.balls.push_back(Ball(0));  // a dot
  BallRecord four = Ball(4);
  four.boundary = 4;
  one.balls.push_back(four);
  BallRecord six = Ball(6);
  six.boundary = 6;
  one.balls.push_back(six);
  BallRecord wide = Ball(0, false);
  wide.wide = true;
  one.balls.push_back(wide);  // an extra is never a dot
  BallRecord no_ball = Ball(1, false);
  no_ball.no_ball = true;
  one.balls.push_back(no_ball);
  BallRecord bowled = Ball(0);
  bowled.dismissal = "B";
  one.balls.push_back(bowled);  // a wicket without a run is a dot ball too
  BallRecord run_out = Ball(1);
  run_out.dismissal = "Run out";
  one.balls.push_back(run_out);
  BallRecord timed_out = Ball(0);
  timed_out.timed_out = true;
  one.balls.push_back(timed_out);
  InningsRecord two;
  two.total = 20;
  two.wickets = 4;
  MatchRecord m;
  m.innings = {one, two};
  return m;
}

MatchRecord Second() {
  InningsRecord one;
  one.total = 30;
  one.wickets = 6;
  BallRecord hit_wicket = Ball(0);
  hit_wicket.dismissal = "HW";
  one.balls.push_back(hit_wicket);
  MatchRecord m;
  m.innings = {one};
  return m;
}

TEST(SimSummary, CountsEachFigureOverItsOwnBase) {
  app::SimSummary s;
  s.Add(First());
  s.Add(Second());
  EXPECT_EQ(s.matches(), 2);
  EXPECT_DOUBLE_EQ(s.AverageFirstInningsTotal(), (14 + 30) / 2.0) << "first innings only";
  EXPECT_DOUBLE_EQ(s.WicketsPerInnings(), (2 + 4 + 6) / 3.0);
  // Legal balls: the dot, four, six, bowled, run out, timed out of the first match and the second's one.
  EXPECT_DOUBLE_EQ(s.DotPercent(), 100.0 * 4 / 7);
  EXPECT_DOUBLE_EQ(s.BoundaryPercent(), 100.0 * 2 / 7);
  EXPECT_DOUBLE_EQ(s.SixShare(), 50.0);
  EXPECT_DOUBLE_EQ(s.ExtrasPercent(), 100.0 * 2 / 9) << "of every delivery, the extras too";
  EXPECT_DOUBLE_EQ(s.TimedOutPercent(), 100.0 * 1 / 9);

  const std::string text = s.Text();
  for (const char* says : {"summary of 2 matches, 3 innings, 9 deliveries (7 legal)", "22.0 on average",
                           "57.1 % of legal balls", "28.6 % of legal balls (1 fours, 1 sixes: sixes 50.0 % of them)",
                           "22.2 % of deliveries", "11.1 % of deliveries",
                           "bowled 1, caught 0, leg-before 0, run out 1, \"HW\" 1"}) {
    EXPECT_NE(text.find(says), std::string::npos) << says << " missing from\n" << text;
  }
}

TEST(SimSummary, NothingToDivideByGivesZero) {
  app::SimSummary s;
  EXPECT_EQ(s.DotPercent(), 0.0);
  EXPECT_EQ(s.SixShare(), 0.0);
  EXPECT_NE(s.Text().find("summary of 0 matches"), std::string::npos);
}

}  // namespace
