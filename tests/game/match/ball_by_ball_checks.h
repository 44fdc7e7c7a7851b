#pragma once
// Follows a whole match ball by ball and notes every breach of the rules the game plays by, naming the ball it
// happened on. It only reads the scene: the cards, the two batsmen, the score panel and its celebrations.
//
//   Strike      At each release the batsmen stand where the balls before put them. The ends change after a
//               ball on which they ran an odd number of runs (a boundary counts none) with nobody out, after
//               every run-out, and at the end of every over, with one exception that follows from how the
//               game counts its over ends: after a first innings all out in mid-over, the batsmen keep their
//               ends at the end of the second innings' first over. Every innings starts with the first
//               batsman on strike.
//   Bowlers     One bowler bowls every ball of an over and is charged with it; nobody bowls two overs
//               running, unless the card had to fall back (it says so in the log).
//   Cards       After every ball the bowlers' runs add up to the innings total (batsmen's runs plus extras:
//               there are no byes) and their legal balls to the batting card's.
//   InningsEnd  An innings ends when its overs are used, its wickets are down or the target is reached, and
//               at no other moment; no delivery is announced after that.
//   Display     While chasing, the score panel never asks for negative runs or balls and the required rate is
//               never negative; once the target is reached it asks for 0 runs and stays so.
//   Marks       Every 50 the team total reaches is celebrated once in its innings, on the innings' last ball
//               too.
//
// A ball is judged at the end of the frame its end was handed to scoring in, when every listener of the ball's
// end has credited it; the score panel and the celebrations are watched at the end of every frame, after the
// frame's sequences and before the next control is pressed.
#include <array>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/sequence.h"
#include "game/core/ball_data.h"

class BatsmanController;
class BattingScorecard;
class BowlingScoreCard;
class MatchManager;
class ScoreCardManager;

class BallByBallChecks : public engine::Component {
 public:
  enum class Check { Strike, Bowlers, Cards, InningsEnd, Display, Marks };
  static constexpr int kChecks = 6;
  static const char* Name(Check check);

  struct Finding {
    Check check;
    std::string text;  // which ball, and what was wrong
  };

  // What one innings came to.
  struct Innings {
    int number = 0;
    int total = 0;
    int wickets = 0;
    int legal = 0;
    int deliveries = 0;
    bool ended = false;
    std::vector<int> celebrated;           // team marks, in the order they were celebrated
    std::map<int, std::string> reached_on;  // team mark -> the ball that reached it
    std::string last_ball;

    // The innings' last ball reached a team mark (its highest).
    bool MarkOnLastBall() const {
      const auto top = reached_on.empty() ? reached_on.end() : std::prev(reached_on.end());
      return top != reached_on.end() && top->second == last_ball;
    }
  };

  // wickets_per_innings: the wickets that end an innings (10; 1 in "BEAT YOUR BEST"). log: where the match's
  // log lines go, to see the bowling card's fallback.
  BallByBallChecks(MatchManager& match, const engine::Log::Capture& log, int wickets_per_innings)
      : match_(match), log_(log), wickets_per_innings_(wickets_per_innings) {}

  // Judges what only the end can tell (the team marks). Call once the match is over and its last shows have
  // had time to start.
  void Finish();

  const std::vector<Finding>& findings() const { return findings_; }
  int Count(Check check) const;
  // The first finding of that check, or "" when it passed.
  std::string First(Check check) const;
  const std::vector<Innings>& innings() const { return innings_; }
  // How often the batsmen were seen keeping their ends at an over's end under the exception above.
  int kept_ends_checked() const { return kept_ends_checked_; }
  int over_ends_checked() const { return over_ends_checked_; }

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  engine::Sequence Watch();
  void Announced();
  void Released();
  void Finished(const BallData& ball);
  void Judge();
  void InningsEnded();
  void WatchDisplay();
  void WatchMarks();
  void StartInnings(int number);
  void Note(Check check, std::string text);

  Innings& Current() { return innings_.back(); }
  BattingScorecard* BattingCard() const;
  BowlingScoreCard* BowlingCard() const;
  BatsmanController* FirstBatsman() const;
  ScoreCardManager* Scoring() const;
  std::string Label() const;  // the ball being followed: "innings 2, ball 1.3"
  std::string BowlerName(int row) const;
  int Target() const;
  int Fallbacks() const;

  MatchManager& match_;
  const engine::Log::Capture& log_;
  int wickets_per_innings_;

  std::vector<Finding> findings_;
  std::vector<Innings> innings_;
  bool first_innings_mid_over_ = false;
  int kept_ends_checked_ = 0;
  int over_ends_checked_ = 0;

  // The innings being followed.
  int legal_ = 0;
  bool first_on_strike_ = true;  // where batsman 1 should stand at the next release
  std::string why_;              // what last decided that
  bool keeping_ends_ = false;    // the last over end kept the ends under the exception
  bool over_ended_ = false;      // the last ball ended an over
  int over_ = -1;
  int over_bowler_ = -1;
  int over_fallbacks_ = 0;

  // The delivery under way, from its release to its judgement.
  bool released_ = false;
  bool to_judge_ = false;
  BallData ball_;
  int release_row_ = -1;
  int release_row_runs_ = 0;
  int release_row_balls_ = 0;
  int release_total_ = 0;
  bool no_ball_at_release_ = false;
  // The bowlers' runs and legal balls less the batting card's, after the last ball judged.
  int runs_gap_ = 0;
  int balls_gap_ = 0;

  // The score panel while chasing.
  std::uint64_t target_step_ = 0;  // the physics step at which the target was first seen reached
  std::string settled_requirement_;
  std::array<bool, 4> display_noted_{};
  std::vector<bool> marks_seen_;

  engine::Subscription new_ball_;
  engine::Subscription release_;
  engine::Subscription ball_finished_;
  engine::Subscription innings_finished_;
};
