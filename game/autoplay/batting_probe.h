#pragma once
// Measures what a person batting meets: real deliveries of the match scene bowled at a chosen pace to a good
// length, and at each pace one delivery for every swipe time from the release on, each in a world of its own.
// For every swipe it records whether the bat met the ball and with which timing word; one delivery left alone
// says when the ball reaches the bat.
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct GameData;

struct SwipeOutcome {
  float swipe_seconds = 0.0f;  // after the release
  bool met = false;
  int timing = 0;  // 0 "EARLY", 1 "PERFECT", 2 "LATE", when met
};

struct PaceProbe {
  float pace_kmh = 0.0f;
  std::optional<float> arrive_seconds;  // when the ball, left alone, reaches the bat; none if it never does
  std::vector<SwipeOutcome> swipes;

  // The earliest and the end of the latest swipe time giving `timing`, in seconds; none if no swipe does.
  std::optional<std::pair<float, float>> Window(int timing) const;
  // Swipes that meet nothing, in percent.
  int MissPercent() const;
  // "pace 140 arrive_ms 812 early 410-640 perfect 640-905 late - miss_pct 23"
  std::string Line() const;
};

struct BattingProbeSetup {
  float step_seconds = 0.01f;  // between swipe times, and the frame time the deliveries are played at
  float last_swipe_seconds = 1.5f;
  unsigned seed = 1;
};

// Plays the deliveries at `pace_kmh` (the shown speed, 96 to 160). False with `error` set when the scene
// cannot be played so (no computer delivery comes).
bool ProbeBattingPace(const GameData& data, float pace_kmh, const BattingProbeSetup& setup, PaceProbe& out,
                      std::string& error);

// How far the swing moved the ball across the pitch by the time it passed the striker's guard: the same
// delivery bowled with the swing slider at `swing` (0 full left, 2 full right) and without swing.
struct SwingProbe {
  float moved = 0.0f;   // metres along world z, + towards +z
  float figure = 0.0f;  // the bowler's swing figure for that side
};
std::optional<SwingProbe> ProbeSwing(const GameData& data, float pace_kmh, float swing, const BattingProbeSetup& setup,
                                     std::string& error);
