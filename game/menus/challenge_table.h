#pragma once
// The fifty challenges of the challenge list (data/challenges.json under the assets folder).
//
// File layout: { "challenges": [ 50 x { "id": its index, "_myChallenge": "ScoreRuns" | "HitBoundaries" |
//   "HitSixes" | "HitFours" | "TakeWickets" | "RestrictRuns", "_target": > 0, "overs": > 0, "_prize": >= 0 } ] }
// A wrong count, an unknown goal, a missing, mistyped or unknown field, a key given twice in one object, or a
// number outside its range as written (a target or overs below 1, 4294967297 overs) is a DataError naming the
// file, the entry and the field.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/challenge_type.h"
#include "game/core/data_error.h"

struct challengeStats {
  challengeType _myChallenge = challengeType::ScoreRuns;
  std::int32_t _target = 1;  // to reach, or for RestrictRuns to stay below
  std::int32_t overs = 1;
  std::int32_t _prize = 100;
};

// The list, indexed by challenge id (0-based).
struct Challenges {
  static constexpr int kCount = 50;  // the next-challenge step counts on ids 0..49
  std::vector<challengeStats> _challengeStats;

  // The challenge with this id, or null outside the list (a stale stored id).
  const challengeStats* Find(int id) const;
  // Copies challenge id into the app state as choosing it does: challenge, _thisChallenge, challengeTarget,
  // matchPrize and overs. False (and nothing written) when there is no such challenge.
  bool ApplyToAppState(int id) const;
};

class ChallengeTable {
 public:
  static constexpr const char* kRelativePath = "data/challenges.json";
  static constexpr int kMaxOvers = 50;
  static constexpr int kMaxWickets = 10;

  // Throws DataError.
  static Challenges Load(const std::string& path);
  // The error text, or empty when out now holds the list; out is untouched on error.
  static std::string TryLoad(const std::string& path, Challenges& out);
};
