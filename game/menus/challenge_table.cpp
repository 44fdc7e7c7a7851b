/*
 * Loads the challenge list from JSON and hands out entries by id. Loading is all or nothing: a
 * wrong count, a misplaced id or a value out of range raises an error, so a table that loads can
 * be indexed directly by id. ApplyToAppState then copies one entry into the shared match settings.
 */
#include "game/menus/challenge_table.h"

#include "game/core/app_controller.h"
#include "game/core/json_fields.h"

// Returns null for an unknown id. The pointer refers into the list, so it holds only while the
// table lives and its list is unchanged.
const challengeStats* Challenges::Find(int id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= _challengeStats.size()) return nullptr;
  return &_challengeStats[static_cast<std::size_t>(id)];
}

bool Challenges::ApplyToAppState(int id) const {
  const challengeStats* c = Find(id);
  // Checked before the first write, so an unknown id leaves the app state untouched.
  if (!c) return false;
  AppController::challenge = id;
  AppController::_thisChallenge = c->_myChallenge;
  AppController::challengeTarget = c->_target;
  AppController::matchPrize = c->_prize;
  AppController::overs = c->overs;
  return true;
}

namespace {

Challenges LoadChecked(const std::string& path) {
  const nlohmann::json root = ReadJsonFile(path);
  const JsonFields top(root, path, "top level");
  const auto& list = top.Array("challenges");
  if (list.size() != Challenges::kCount) {
    top.Fail("challenges", std::to_string(list.size()) + " entries, expected exactly " +
                               std::to_string(Challenges::kCount));
  }
  Challenges table;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const JsonFields e(list[i], path, "entry " + std::to_string(i) + " (Challenge " + std::to_string(i + 1) + ")");
    const int id = e.Int("id", 0, Challenges::kCount - 1);
    // Find uses the id as an index, so an entry with id 4 has to be the fifth in the file.
    if (static_cast<std::size_t>(id) != i) {
      e.Fail("id", std::to_string(id) + " differs from its place in the list, " + std::to_string(i));
    }
    challengeStats c;
    c._myChallenge = e.Enum<challengeType>("_myChallenge", "challenge goal");
    // A wicket goal has its own, lower ceiling, as more wickets than that could never be taken.
    const int max_target = c._myChallenge == challengeType::TakeWickets ? ChallengeTable::kMaxWickets : 100000;
    c._target = e.Int("_target", 1, max_target);
    c.overs = e.Int("overs", 1, ChallengeTable::kMaxOvers);
    c._prize = e.Int("_prize", 0, 1000000000);
    e.RejectUnknown();
    table._challengeStats.push_back(c);
  }
  top.RejectUnknown();
  return table;
}

}  // namespace

Challenges ChallengeTable::Load(const std::string& path) {
  try {
    return LoadChecked(path);
  } catch (const nlohmann::json::exception& e) {
    // JSON library errors become DataError with the path in front, so callers need to catch only
    // one type.
    throw DataError(path + ": " + e.what());
  }
}

// Returns an empty string on success and the error text otherwise. If loading throws, the
// assignment is never reached and out keeps its former content.
std::string ChallengeTable::TryLoad(const std::string& path, Challenges& out) {
  try {
    out = Load(path);
    return {};
  } catch (const DataError& e) {
    return e.what();
  }
}
