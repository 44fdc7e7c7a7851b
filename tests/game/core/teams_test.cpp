/*
 * Checks the team registry in three settings: living in a world across scene loads, reading stored
 * elevens back from a key-value store, and standing alone with default values. The world tests
 * share one piece of global state, Teams::instance, so each builds its world locally and lets
 * scope end it. Tests that need real squads first load the shipped file through TeamDataLoader and
 * then change single slots, so whatever differs afterwards comes from the step being tested. The
 * rest cover lookups outside their range and the conversion of enums to text and back.
 */
#include "game/core/teams.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "game/core/challenge_type.h"
#include "game/core/prefs_keys.h"
#include "game/core/team_data_loader.h"
#include "tests/support/temp_dir.h"

namespace {

const std::string kShippedTeams = std::string(VELMORA_SOURCE_ASSETS) + "/" + TeamDataLoader::kRelativePath;

// Looks in both scenes, because a duplicate may sit in a different scene from the survivor. It
// counts components rather than objects, so two registries on one object count as two.
int CountRegistries(engine::World& world) {
  int n = 0;
  for (engine::Scene* scene : {&world.current_scene(), &world.persistent_scene()}) {
    for (const auto& object : scene->objects()) n += static_cast<int>(object->GetComponents<Teams>().size());
  }
  return n;
}

TEST(Teams, FirstRegistrySurvivesSceneLoadsAndASecondCreationWithItsSquadEdits) {
  engine::World world;
  std::string load_error;
  // The splash builds the registry; entering it again must not replace the one already living.
  world.RegisterScene(0, "splash", [&](engine::World& w, engine::Scene&) {
    // Runs on each load of scene 0, so the second visit really does create and fill a rival
    // registry.
    auto& registry = w.CreateObject("Teams").AddComponent<Teams>();
    load_error = TeamDataLoader::TryLoadInto(registry, kShippedTeams);
  });
  world.RegisterScene(1, "menu", [](engine::World& w, engine::Scene&) { w.CreateObject("menu"); });

  world.LoadSceneNow(0);
  ASSERT_EQ(load_error, "");
  Teams* first = Teams::instance;
  ASSERT_NE(first, nullptr);

  // A squad change: a substitute comes into slot 3 under a new name.
  Team& team = first->_teams[0];
  // The slot and this variable refer to one player record, which is why the rename made after the
  // assignment shows up through slot 3.
  const PlayerRef substitute = team._squad[15];
  team._players[3] = substitute;
  substitute->_playerName = "Renamed Sub";

  world.LoadSceneNow(1);
  world.LoadSceneNow(0);
  world.RunFrames(2);
  world.LoadSceneNow(1);
  world.RunFrames(1);

  EXPECT_EQ(Teams::instance, first);
  // The instance check alone would miss a rival that lost the pointer but stayed alive in a scene.
  EXPECT_EQ(CountRegistries(world), 1);
  EXPECT_EQ(Teams::instance->_teams[0]._players[3], substitute);
  EXPECT_EQ(Teams::instance->_teams[0]._players[3]->_playerName, "Renamed Sub");
}

TEST(Teams, AnElevenChosenInAnEarlierRunPlaysAgainAndADamagedOneLeavesTheAuthoredEleven) {
  struct Case {
    const char* what;
    int slots;       // stored slots 0..slots-1
    int slot3;       // the squad member stored in slot 3
    bool restored;
  };
  // An eleven is taken whole or not at all: with ten slots stored, slot 10 is missing, so even the
  // valid substitute 15 in slot 3 is dropped.
  const Case cases[] = {
      {"a substitute swapped into slot 3", 11, 15, true},
      {"never chosen", 0, 15, false},
      {"ten slots only", 10, 15, false},
      {"a player twice", 11, 0, false},  // slot 0 already holds squad member 0 in the shipped data
      {"a player outside the squad", 11, 99, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs an empty store; otherwise the ten-slot case would find slot 10 left behind
    // by the first case.
    TempDir dir;
    engine::KeyValueStore::ResetInstance(dir.path() / "progress.db");
    engine::World world;
    Teams& registry = world.CreateObject("Teams").AddComponent<Teams>();
    ASSERT_EQ(TeamDataLoader::TryLoadInto(registry, kShippedTeams), "");
    Team& team = registry._teams[2];
    // These are copies of the slots, taken before the stored elevens are read, so they still show
    // the authored line-up afterwards.
    const auto authored = team._players;
    const auto other = registry._teams[0]._players;
    for (int s = 0; s < c.slots; ++s) {
      engine::KeyValueStore::Instance().SetInt(PrefsKeys::TeamXI(team.TeamID, s),
                                               s == 3 ? c.slot3 : authored[static_cast<std::size_t>(s)]->playerId);
    }
    registry.ReadStoredElevens();
    EXPECT_EQ(team._players[3], c.restored ? team._squad[static_cast<std::size_t>(c.slot3)] : authored[3]);
    for (int s = 0; s < Team::kElevenSize; ++s) {
      if (s != 3) {
        EXPECT_EQ(team._players[static_cast<std::size_t>(s)], authored[static_cast<std::size_t>(s)]);
      }
    }
    EXPECT_EQ(registry._teams[0]._players, other) << "another team keeps its own";
    // The store is process-wide, so it is released before the directory holding its file goes out
    // of scope.
    engine::KeyValueStore::SetInstanceForTesting(nullptr);
  }
}

TEST(Teams, InstanceIsClearedWhenTheRegistryGoes) {
  {
    engine::World world;
    world.CreateObject("Teams").AddComponent<Teams>();
    world.FlushCreated();
    EXPECT_NE(Teams::instance, nullptr);
  }
  EXPECT_EQ(Teams::instance, nullptr) << "a later world must be able to build its own registry";
}

TEST(Teams, UneditedTeamRecordIsNamedTeamWithStrength70AndElevenPlayers) {
  const Team team;
  EXPECT_EQ(team._teamName, "Team");
  EXPECT_EQ(team._teamFullName, "Team");
  EXPECT_EQ(team._Strength, 70);
  for (int s = 0; s < Team::kElevenSize; ++s) {
    ASSERT_NE(team._players[static_cast<std::size_t>(s)], nullptr);
    EXPECT_EQ(team._players[static_cast<std::size_t>(s)]->playerId, s);
  }
  const PlayerStats& p = *team._players[0];
  EXPECT_EQ(p._playerName, "player");
  EXPECT_EQ(p._age, 20);
  EXPECT_EQ(p._playerRole, playerRole::Batsman);
  EXPECT_EQ(p._skinType, SkinType::LightBrown);
  EXPECT_EQ(p._batsmantype, BatsmanType::Right);
  EXPECT_EQ(p._mBolwertype, BowlerType::RF);
  EXPECT_EQ(p.bowlingForce, 300);
  // The default ids run from 0 to 10, so 11 is the first index past the end.
  EXPECT_EQ(team.SquadPlayer(11), nullptr);
  EXPECT_EQ(team.SquadPlayer(-1), nullptr);
}

TEST(Teams, RoleIconsSkinColoursAndTeamLookupStayInBounds) {
  Teams registry;
  EXPECT_EQ(registry.RoleIcon(playerRole::Bowler), registry._ballIcon);
  EXPECT_EQ(registry.RoleIcon(playerRole::Batsman), registry._batIcon);
  EXPECT_EQ(registry.RoleIcon(playerRole::WicketKeeper), registry._wicketIcon);
  EXPECT_EQ(registry.RoleIcon(playerRole::AllRounder), registry._allrounderIcon);
  EXPECT_EQ(registry.RoleIcon(static_cast<playerRole>(9)), registry._allrounderIcon);

  ASSERT_EQ(registry._bodycolor.size(), 5u);
  EXPECT_EQ(registry.BodyColor(SkinType::VeryFair), registry._bodycolor[0]);
  EXPECT_EQ(registry.BodyColor(SkinType::Brown), registry._bodycolor[3]);
  // Values off either end take the last colour, so -1 gives entry 4 and not entry 0.
  EXPECT_EQ(registry.BodyColor(static_cast<SkinType>(-1)), registry._bodycolor[4]);
  EXPECT_EQ(registry.BodyColor(static_cast<SkinType>(17)), registry._bodycolor[4]);
  // The fallback follows the current size: with two colours left, the last is entry 1.
  registry._bodycolor.resize(2);
  EXPECT_EQ(registry.BodyColor(SkinType::DarkBrown), registry._bodycolor[1]);

  // Default-built teams are alike, so finding the third one shows that lookup goes by position.
  registry._teams.resize(3);
  EXPECT_EQ(registry.FindTeam(2), &registry._teams[2]);
  EXPECT_EQ(registry.FindTeam(3), nullptr);
  EXPECT_EQ(registry.FindTeam(-1), nullptr);
}

TEST(PlayerEnums, NamesAreTheEnumeratorsOwnAndRoundTrip) {
  EXPECT_STREQ(EnumName(BowlerType::RF), "RF");
  EXPECT_STREQ(EnumName(BowlerType::RLS), "RLS");
  EXPECT_EQ(std::string(EnumName(BatsmanType::Right)) + " Batsman", "Right Batsman");
  EXPECT_STREQ(EnumName(playerRole::WicketKeeper), "WicketKeeper");
  EXPECT_STREQ(EnumName(SkinType::DarkBrown), "DarkBrown");
  EXPECT_STREQ(EnumName(challengeType::RestrictRuns), "RestrictRuns");
  // Values 0 to 7 have names; 8 is the first without one and yields empty text, not null.
  EXPECT_STREQ(EnumName(static_cast<BowlerType>(8)), "");
  for (int i = 0; i < 8; ++i) {
    BowlerType parsed{};
    ASSERT_TRUE(ParseEnum(EnumName(static_cast<BowlerType>(i)), parsed));
    EXPECT_EQ(static_cast<int>(parsed), i);
  }
  playerRole role = playerRole::Bowler;
  // Matching is case-sensitive, and a failed parse leaves the output as it was.
  EXPECT_FALSE(ParseEnum("bowler", role));
  EXPECT_EQ(role, playerRole::Bowler);
}

}  // namespace
