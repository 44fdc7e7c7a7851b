#pragma once
// The six fixtures of the "WORLD CUP": which entries of the team order meet, for what prize, where. Fixture 4 is
// the other semifinal, shown but never played, so it has no prize, stadium or pitch.
#include <array>

struct TournamentFixture {
  int side1;     // index into the team order ("GroupsId")
  int side2;
  int prize;     // coins
  int stadium;   // -1: never played
  int pitch;     // -1: drawn 0..2 at each start (group matches); never played for fixture 4
  int overs;     // per innings: the rounds grow longer towards the final (0: never played)
};

namespace TournamentFixtures {
inline constexpr int kSemiFinal = 3;
inline constexpr int kOtherSemiFinal = 4;
inline constexpr int kFinal = 5;
inline constexpr int kGroupMatches = 3;
// Fixture 5 meets team order entry 4, and the semifinal entry 5: the draw needs six teams.
inline constexpr int kTeamsNeeded = 6;
inline constexpr int kDrawnPitch = -1;

inline constexpr std::array<TournamentFixture, 6> kTable{{
    {0, 1, 1000, 1, kDrawnPitch, 2},
    {0, 2, 1000, 1, kDrawnPitch, 2},
    {0, 3, 1000, 1, kDrawnPitch, 2},
    {0, 5, 2000, 0, 0, 3},
    {1, 4, 0, -1, -1, 0},
    {0, 4, 10000, 2, 1, 5},
}};
}  // namespace TournamentFixtures
