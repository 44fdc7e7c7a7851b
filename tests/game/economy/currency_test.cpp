/*
 * Plays a coin keeper and its labels in small worlds on a real store file, checking the balances,
 * the announcements and what is left on disk. A test adds a keeper, steps the world a frame so
 * that it starts, then moves coins through it and reads them back from the keeper, the store or a
 * label. The keeper's instance and its change event are static, so they outlive a world and are
 * shared by whatever runs in the process. A restart only swaps the store under the same path; the
 * world has to be built anew by the test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/economy/currency_manager.h"
#include "game/economy/currency_ui.h"
#include "tests/support/frame_times.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::KeyValueStore;
using engine::SceneObject;
using engine::World;

// Every test plays on its own store in a fresh directory, as a fresh installation would.
class Coins : public ::testing::Test {
 protected:
  Coins() { KeyValueStore::ResetInstance(store_path()); }
  // This body runs before dir_ is destroyed, so the store is let go while its directory still
  // exists.
  ~Coins() override { KeyValueStore::SetInstanceForTesting(nullptr); }
  std::filesystem::path store_path() const { return dir_.path() / "progress.db"; }
  // What the next run of the game finds: the store flushed at exit and opened again.
  void Restart() {
    ASSERT_TRUE(KeyValueStore::Shutdown());
    KeyValueStore::ResetInstance(store_path());
  }
  // What the next run finds after the game was killed: only what had been committed.
  void RestartAfterKill() {
    KeyValueStore::AbandonInstanceForTesting();
    KeyValueStore::ResetInstance(store_path());
  }
  static KeyValueStore& store() { return KeyValueStore::Instance(); }
  static CurrencyManager& AddKeeper(World& world, int starting_balance = 500) {
    auto& keeper = world.CreateObject("coin keeper").AddComponent<CurrencyManager>();
    // Set before the world first steps, because the keeper takes its starting balance after it has
    // been added, not while it is being added.
    keeper._CoinDefaultValue = starting_balance;
    return keeper;
  }

 private:
  TempDir dir_;
};

TEST_F(Coins, FirstRunGivesTheStartingBalanceAndLaterRunsNeverResetIt) {
  {
    World world;
    // The inner scope ends the first world before the store is swapped, so the old keeper cannot
    // act on the reopened one.
    CurrencyManager& keeper = AddKeeper(world, 300);
    world.Step(kFrame);
    EXPECT_EQ(CurrencyManager::instance, &keeper);
    EXPECT_EQ(keeper.GetCoins(), 300);
    EXPECT_EQ(store().GetInt(PrefsKeys::Coins), 300);
    EXPECT_EQ(store().GetInt(PrefsKeys::firstTimeUpdate), 1);
    keeper.SubtractCoins(120);
    EXPECT_EQ(store().pending_count(), 0u) << "a coin change is committed at once";
  }
  EXPECT_EQ(CurrencyManager::instance, nullptr) << "the world that held the keeper is gone";

  RestartAfterKill();
  World world;
  // The same 300 is offered again: 180 is 300 - 120 from the first run, while a reset would show
  // 300.
  CurrencyManager& keeper = AddKeeper(world, 300);
  world.Step(kFrame);
  EXPECT_EQ(keeper.GetCoins(), 180);
}

TEST_F(Coins, SubtractingTheWholeBalanceWorksAndOneCoinMoreIsRefusedSilently) {
  World world;
  CurrencyManager& keeper = AddKeeper(world, 500);
  world.Step(kFrame);
  std::vector<std::string> changes;
  // The handler gets the key of the balance that changed, which is how coins and Xp are told apart
  // below.
  auto token = CurrencyManager::coinsChangedEvent.Subscribe([&](std::string key) { changes.push_back(key); });

  // Capturing starts after the first frame, so only lines written by the subtractions are
  // compared.
  engine::Log::Capture log;
  keeper.SubtractCoins(500);
  EXPECT_EQ(keeper.GetCoins(), 0);
  EXPECT_EQ(changes, std::vector<std::string>{"Coins"});
  EXPECT_TRUE(log.lines().empty());

  // With 0 coins left, 1 is the smallest amount that must be refused; the call also goes through
  // the keyed method instead of the coin shortcut.
  keeper.SubtractCurrency(keeper._coinsPref, 1);
  EXPECT_EQ(keeper.GetCoins(), 0);
  EXPECT_EQ(changes.size(), 1u) << "a refused subtraction announces nothing";
  EXPECT_EQ(log.lines(), std::vector<std::string>{"'dont have enough coins"});

  keeper.AddCoins(40);
  EXPECT_EQ(keeper.GetCoins(), 40);
  // Another balance starts from nothing, not from the coin balance.
  keeper.AddCurrency(std::string(PrefsKeys::Xp), 15);
  EXPECT_EQ(store().GetInt(PrefsKeys::Xp), 15);
  EXPECT_EQ(keeper.GetCoins(), 40);
  EXPECT_EQ(changes, (std::vector<std::string>{"Coins", "Coins", "Xp"}));
}

TEST_F(Coins, ALaterKeeperDestroysItselfAndTheFirstSurvivesSceneLoads) {
  World world;
  int built = 0;
  world.RegisterScene(1, "menu", [&](World& w, engine::Scene&) {
    // Counts up with each load: 500 for the first keeper, then 600 and 700, so a later keeper that
    // took over would show in the balance.
    AddKeeper(w, 500 + 100 * built++);  // a different designer value must not matter either
  });
  world.LoadSceneNow(1);
  CurrencyManager* first = CurrencyManager::instance;
  ASSERT_NE(first, nullptr);
  // A weak handle tells whether the object still lives; comparing pointers alone would not.
  auto first_alive = first->object().weak();
  first->SubtractCoins(50);

  for (int load = 0; load < 2; ++load) {
    world.LoadSceneNow(1);
    world.Step(kFrame);
    EXPECT_TRUE(first_alive);
    EXPECT_EQ(CurrencyManager::instance, first);
    int keepers = 0;
    // Both scenes are searched, so the one survivor is found wherever it is kept, and a duplicate
    // in either makes the sum 2.
    for (const auto& o : world.current_scene().objects()) keepers += o->GetComponent<CurrencyManager>() != nullptr;
    for (const auto& o : world.persistent_scene().objects()) keepers += o->GetComponent<CurrencyManager>() != nullptr;
    EXPECT_EQ(keepers, 1);
    EXPECT_EQ(first->GetCoins(), 450);
  }
}

TEST_F(Coins, ALabelFollowsChangesOnlyWhileShown) {
  World world;
  CurrencyManager& keeper = AddKeeper(world, 500);
  const auto add_label = [&](const char* name) -> SceneObject& {
    SceneObject& o = world.CreateObject(name);
    auto& label = o.AddComponent<CurrencyUi>();
    label._coinsText = &o.AddComponent<engine::Text>();
    return o;
  };
  const auto shown = [](SceneObject& o) { return o.GetComponent<engine::Text>()->text(); };

  SceneObject& shop = add_label("shop coins");
  SceneObject& hidden_from_start = add_label("menu coins");
  // Hidden before the first frame, so this label has not started yet and its text stays empty.
  hidden_from_start.SetActive(false);
  world.Step(kFrame);
  EXPECT_EQ(shown(shop), "500");
  EXPECT_EQ(shown(hidden_from_start), "");

  shop.SetActive(false);
  keeper.AddCoins(25);
  shop.SetActive(true);
  hidden_from_start.SetActive(true);
  world.Step(kFrame);
  EXPECT_EQ(shown(shop), "500") << "the change happened while it was hidden and it has started before";
  EXPECT_EQ(shown(hidden_from_start), "525") << "its first start shows the stored balance";

  // No frame is stepped before the texts are read: a shown label is rewritten inside the AddCoins
  // call itself, 525 + 5 = 530.
  keeper.AddCoins(5);
  EXPECT_EQ(shown(shop), "530");
  EXPECT_EQ(shown(hidden_from_start), "530");

  hidden_from_start.Destroy();
  // The frame lets the destruction finish, after which only the shop label may still be
  // subscribed.
  world.Step(kFrame);
  EXPECT_EQ(CurrencyManager::coinsChangedEvent.SubscriberCount(), 1u);
  keeper.SubtractCoins(30);
  EXPECT_EQ(shown(shop), "500");
}

}  // namespace
