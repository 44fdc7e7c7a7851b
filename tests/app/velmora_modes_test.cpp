// The tournament and the challenges played by the executable itself from a fresh install, as a script runs
// it, and a tournament that a new process on the same data directory carries on from where it stood.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <utility>
#include <string>
#include <vector>

#include "engine/store/key_value_store.h"
#include "game/core/prefs_keys.h"
#include "tests/support/temp_dir.h"
#include "velmora_process.h"

namespace {

struct Played {
  int id;  // the fixture, or the challenge
  bool won;
};

// The autopilot's result lines, "autoplay: <what> <number>...: won" or "...: lost", in order: the number and
// the result of each.
std::vector<Played> ResultLines(const ProcessResult& r, const std::string& what) {
  std::vector<Played> played;
  const std::string all = r.out + r.err;
  const std::string head = "autoplay: " + what + " ";
  for (std::size_t at = all.find(head); at != std::string::npos; at = all.find(head, at + 1)) {
    const std::size_t end = all.find('\n', at);
    const std::string line = all.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const int number = std::atoi(line.c_str() + head.size());
    const bool won = line.size() >= 5 && line.compare(line.size() - 5, 5, ": won") == 0;
    const bool lost = line.size() >= 6 && line.compare(line.size() - 6, 6, ": lost") == 0;
    if (won || lost) played.push_back({number, won});
  }
  return played;
}

// "autoplay: tournament fixture 3 (semifinal, 0 v 5): lost"
std::vector<Played> TournamentLines(const ProcessResult& r) { return ResultLines(r, "tournament fixture"); }

ProcessResult RunFrom(const TempDir& data, std::vector<std::string> args) {
  args.insert(args.end(), {"--headless", "--autoplay", "--data-dir", data.path().string()});
  return RunVelmora(args, {"VELMORA_ASSETS", "VELMORA_DATA_DIR"});
}

// The matches one tournament plays in order, and the stored keys they must leave.
void ExpectAWholeTournament(const std::vector<Played>& played, const std::filesystem::path& db) {
  ASSERT_FALSE(played.empty());
  int group_wins = 0;
  for (std::size_t i = 0; i < played.size(); ++i) {
    const int expected = i < 3 ? static_cast<int>(i) : i == 3 ? 3 : 5;
    ASSERT_EQ(played[i].id, expected) << "match " << i << ": each fixture once, in order";
    if (i < 3 && played[i].won) ++group_wins;
  }
  const Played& last = played.back();
  // It ends after the groups with fewer than two wins, on a semifinal loss, or with the final.
  if (last.id == 2) {
    EXPECT_LT(group_wins, 2);
  } else {
    EXPECT_GE(group_wins, 2);
  }
  if (last.id == 3) {
    EXPECT_FALSE(last.won);
  }
  engine::KeyValueStore store(db);
  EXPECT_EQ(store.GetInt(PrefsKeys::NextPlayId), last.id == 2 ? 3 : last.id == 3 ? 5 : 6);
  for (const Played& p : played) {
    EXPECT_EQ(store.GetInt(PrefsKeys::TournamentResult_(p.id), -1), p.won ? 1 : 0) << "fixture " << p.id;
  }
  EXPECT_EQ(store.GetInt(PrefsKeys::semiPlayed, 0), last.id == 3 ? 1 : 0);
  EXPECT_EQ(store.GetInt(PrefsKeys::mWon) + store.GetInt(PrefsKeys::mLost), static_cast<int>(played.size()));
}

TEST(VelmoraModes, ATournamentFromAFreshInstallIsPlayedToItsEndAndStoredAsPrinted) {
  TempDir data;
  const ProcessResult r = RunFrom(data, {"--mode", "1", "--seed", "3"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ExpectAWholeTournament(TournamentLines(r), data.path() / "progress.db");
}

TEST(VelmoraModes, ATournamentStoppedBetweenMatchesGoesOnInTheNextRun) {
  TempDir data;
  // A run stopped part of the way in (about one and a half matches), as a player quitting does.
  const ProcessResult first = RunFrom(data, {"--mode", "1", "--seed", "8", "--frames", "36000"});
  ASSERT_EQ(first.exit_code, 0) << first.err;
  std::vector<Played> played = TournamentLines(first);
  ASSERT_FALSE(played.empty()) << "the first run played no match to its end";
  const ProcessResult second = RunFrom(data, {"--mode", "1", "--seed", "9"});
  ASSERT_EQ(second.exit_code, 0) << second.err;
  const std::vector<Played> rest = TournamentLines(second);
  played.insert(played.end(), rest.begin(), rest.end());
  ExpectAWholeTournament(played, data.path() / "progress.db");
}

TEST(VelmoraModes, TwoChallengeRunsLeaveTheCountAtTheChallengesWon) {
  TempDir data;
  int won = 0;
  for (const char* seed : {"3", "7"}) {
    const ProcessResult r = RunFrom(data, {"--mode", "4", "--seed", seed});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // Each run plays the next challenge unlocked: the one after those won so far.
    const std::vector<Played> played = ResultLines(r, "challenge");
    ASSERT_EQ(played.size(), 1u) << r.out;
    EXPECT_EQ(played[0].id, won);
    if (played[0].won) ++won;
  }
  engine::KeyValueStore store(data.path() / "progress.db");
  EXPECT_EQ(store.GetInt(PrefsKeys::challengesCompleted), won);
}

// Values no writer of this game leaves (an old version, a damaged or a hand-edited file) are read as the nearest
// sound value, said once in the log, and the mode still plays to its end: no dead end, no stall, no overflow.
TEST(VelmoraModes, StoredValuesOutsideTheirMeaningFallBackOnceAndTheModePlaysOn) {
  constexpr int kMax = std::numeric_limits<std::int32_t>::max();
  constexpr int kMin = std::numeric_limits<std::int32_t>::min();
  const std::vector<std::pair<std::string, int>> a_tournament_entered = {
      {std::string(PrefsKeys::TournamentTeam), 0}, {std::string(PrefsKeys::squadSaved), 1}};
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::pair<std::string, int>> stored;  // on top of a_tournament_entered for the tournament
    std::string said;                                 // the one log line, or empty when nothing is out of range
    std::function<void(const ProcessResult&, engine::KeyValueStore&)> then;
  } cases[] = {
      {"no fixture is playable below 0", {"--mode", "1", "--seed", "3"}, {{"NextPlayId", -5}},
       "stored \"NextPlayId\" is -5",
       [](const ProcessResult& r, engine::KeyValueStore&) {
         const auto played = TournamentLines(r);
         ASSERT_FALSE(played.empty());
         EXPECT_EQ(played[0].id, 0);
       }},
      {"a team the registry does not hold", {"--mode", "1", "--seed", "3"}, {{"TournamentTeam", kMax}},
       "stored \"TournamentTeam\" is 2147483647",
       [](const ProcessResult& r, engine::KeyValueStore& store) {
         EXPECT_FALSE(TournamentLines(r).empty());
         EXPECT_EQ(store.GetInt(PrefsKeys::GroupsId(0)), 9) << "the draw takes the team it was read as";
         EXPECT_EQ(store.GetInt(PrefsKeys::T1_(0)), 9);
       }},
      {"semifinals marked drawn by a 0", {"--mode", "1", "--seed", "3"},
       {{"NextPlayId", 3}, {"TournamentResult_0", 1}, {"TournamentResult_1", 1}, {"TournamentResult_2", 1},
        {"semidecided", 0}, {"finalsdecided", 0}, {"T1_3", 0}, {"T2_3", 0}},
       "stored \"semidecided\" is 0",
       [](const ProcessResult& r, engine::KeyValueStore& store) {
         const auto played = TournamentLines(r);
         ASSERT_FALSE(played.empty()) << "the semifinal was never started";
         EXPECT_EQ(played[0].id, 3);
         EXPECT_NE(store.GetInt(PrefsKeys::T1_(3)), store.GetInt(PrefsKeys::T2_(3)));
       }},
      {"a negative balance", {"--mode", "0", "--overs", "1", "--autoplay-economy"},
       {{"Coins", -500}, {"firstTimeUpdate", 1}},
       "stored \"Coins\" is -500",
       [](const ProcessResult& r, engine::KeyValueStore& store) {
         EXPECT_GE(store.GetInt(PrefsKeys::Coins), 0);
         EXPECT_EQ((r.out + r.err).find("does not hold"), std::string::npos) << "the ledger balances from 0";
       }},
      {"the largest balance", {"--mode", "0", "--overs", "1", "--autoplay-economy"},
       {{"Coins", kMax}, {"firstTimeUpdate", 1}},
       "", [](const ProcessResult&, engine::KeyValueStore&) {}},
      {"the smallest balance", {"--mode", "0", "--overs", "1", "--autoplay-economy"},
       {{"Coins", kMin}, {"firstTimeUpdate", 1}},
       "stored \"Coins\" is -2147483648", [](const ProcessResult&, engine::KeyValueStore&) {}},
      {"a challenge below the list's fold", {"--mode", "4", "--seed", "3"}, {{"challengesCompleted", 7}}, "",
       [](const ProcessResult& r, engine::KeyValueStore&) {
         const auto played = ResultLines(r, "challenge");
         ASSERT_EQ(played.size(), 1u) << r.out;
         EXPECT_EQ(played[0].id, 7);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir data;
    {
      engine::KeyValueStore store(data.path() / "progress.db");
      if (c.args[1] == "1") {
        for (const auto& [key, value] : a_tournament_entered) store.SetInt(key, value);
      }
      for (const auto& [key, value] : c.stored) store.SetInt(key, value);
      ASSERT_TRUE(store.Flush());
    }
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--frames", "2000000"});  // a stall ends here instead of never
    const ProcessResult r = RunFrom(data, args);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const std::string all = r.out + r.err;
    if (!c.said.empty()) {
      const std::size_t first = all.find(c.said);
      EXPECT_NE(first, std::string::npos) << all.substr(0, 2000);
      EXPECT_EQ(first, all.rfind(c.said)) << "said once";
    }
    engine::KeyValueStore store(data.path() / "progress.db");
    c.then(r, store);
  }
}

}  // namespace
