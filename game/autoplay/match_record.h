#pragma once
// What one whole match came to, as its cards and result panel show it, with every delivery in order: what the
// simulation prints and writes. Rows keep the cards' order (the batting order, the eleven's slots), so a
// delivery's bowler and striker are indexes into its innings' rows.
#include <cstdint>
#include <string>
#include <vector>

class BattingScorecard;
class BowlingScoreCard;
class MatchManager;

struct BallRecord {
  int over = 0;       // legal balls bowled before it in the innings, over six: 0 for the first over
  int bowler = -1;    // row of the bowling card
  int striker = -1;   // row of the batting card
  int runs = 0;       // credited to a batsman (to the non-striker's row on a run-out)
  int extras = 0;     // the extra's own run: 1 or 0
  bool legal = false;  // counts towards the over
  bool wide = false;     // a wide the bat did not touch
  bool no_ball = false;
  int boundary = 0;       // 0, 4 or 6, as the batting card counted it
  std::string dismissal;  // "" or the dismissed batsman's status on the card ("B", "C", "LBW", "Run out")
  bool timed_out = false;  // the bowling controls' time-out removed the ball
  int speed = 0;           // km/h, as the score panel shows it

  bool operator==(const BallRecord&) const = default;
};

struct BattingRow {
  std::string name;
  int runs = 0;
  int balls = 0;
  int fours = 0;
  int sixes = 0;
  std::string status;  // "" for a batsman who did not bat
  std::string bowler;  // the bowler of the over he was out in

  bool operator==(const BattingRow&) const = default;
};

struct BowlingRow {
  std::string name;
  int balls = 0;  // legal balls
  int runs = 0;
  int wickets = 0;

  bool operator==(const BowlingRow&) const = default;
};

struct InningsRecord {
  int batting = 0;  // team ids
  int bowling = 0;
  int total = 0;
  int wickets = 0;
  int extras = 0;
  int legal_balls = 0;
  std::vector<BattingRow> batting_rows;
  std::vector<BowlingRow> bowling_rows;
  std::vector<BallRecord> balls;
  // For the printed cards only; the JSON carries team ids.
  std::string batting_name;
  std::string bowling_name;

  bool operator==(const InningsRecord&) const = default;
};

struct MatchRecord {
  int mode = 0;
  int overs = 0;
  std::uint64_t seed = 0;
  int winner = 0;      // team id
  std::string margin;  // the result panel's text
  std::vector<InningsRecord> innings;
  std::string winner_name;  // printed cards only

  bool operator==(const MatchRecord&) const = default;
};

// One innings' figures and rows as the two cards hold them now (no deliveries).
InningsRecord ReadInnings(const BattingScorecard& batting, const BowlingScoreCard& bowling);

// The innings played so far (one in the single-innings modes, two otherwise) and the result, as the match
// controller holds them now. mode, overs and seed are left for the caller, as are the deliveries.
MatchRecord ReadMatch(const MatchManager& match);
