// Every coin flow of the menu (and the shop's choice of the item in use) stopped at every 50th frame from the
// press on, killed (nothing more reaches the file) or ended in order, and started again: the next run has the
// coins from before the flow with nothing of it kept, or the coins from after it with all of it kept, never
// less, and the prize never twice.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/economy/daily_reward_manager.h"
#include "game/economy/reward_box.h"
#include "game/economy/shop_category.h"
#include "game/economy/shop_manager.h"
#include "game/economy/spin_manager.h"
#include "game/economy/spin_wheel.h"
#include "tests/game/economy/menu/economy_menu_fixture.h"

namespace {

constexpr int kStopStride = 50;
constexpr int kFlowStartCoins = 500;

// One run of the game: its world, the menu built in it and a finger.
struct StoppableRun {
  engine::World world;
  std::optional<menu_build::MenuBuild> build;
  engine::ScriptedInput input;

  StoppableRun(const GameData& data, int coins) {
    engine::Random::Global().Seed(7);
    BuildEconomyMenu(world, data, build, coins);
    world.FlushCreated();
    world.Step(kFrame);
  }
  MainMenuManager& menu() { return *build->menu; }
  engine::Button& Get(const char* file, const std::string& id) {
    return build->layouts.at(file).Get<engine::Button>(id);
  }
  // A finger's press; the frames it takes are the caller's.
  bool Press(engine::Button& button) {
    if (!button.object().active_in_hierarchy() || !button.interactable()) return false;
    auto& ui = world.GetSystem<engine::UiSystem>();
    const glm::vec2 at = ui.ScreenCenterOf(button);
    if (ui.HandlerAt(at) != &button) return false;
    input.Tap(at);
    return true;
  }
  bool PressAndSettle(engine::Button& button) {
    if (!Press(button)) return false;
    Frames(3);
    return true;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
};

// What a flow has kept of itself in the store, besides the coins.
using FlowKept = std::function<bool(const engine::KeyValueStore&)>;

struct CoinFlow {
  const char* name;
  std::function<void(engine::KeyValueStore&)> before_start;  // stored state the flow needs
  std::function<bool(StoppableRun&)> press;                      // up to and including the press that pays
  std::function<bool(StoppableRun&)> done;                       // every credit of the flow is paid
  FlowKept kept;
  bool kept_only_after = true;  // kept() reads false before the flow
};

class CoinFlowStop : public ::testing::Test {
 protected:
  CoinFlowStop() {
    AppController::ResetForTesting();
    AdsManager::ResetStatics();
    now = engine::Clock::ToTicks(engine::DateTime{2026, 3, 14, 9, 0, 0});
    engine::Clock::SetSource([this] { return now; });
    engine::Input::SetScreenSize(1920, 1080);
    data.assets = VELMORA_SOURCE_ASSETS;
  }
  ~CoinFlowStop() override {
    engine::Clock::SetSource({});
    AppController::ResetForTesting();
    engine::KeyValueStore::SetInstanceForTesting(nullptr);
  }

  enum class Stop { Kill, Orderly };

  // A fresh installation with the flow's stored state, the flow pressed, then `frames` frames.
  std::unique_ptr<StoppableRun> RunFlow(const CoinFlow& flow, const std::filesystem::path& store, int frames) {
    engine::KeyValueStore::ResetInstance(store);
    auto& s = engine::KeyValueStore::Instance();
    s.SetInt(PrefsKeys::trainingPlayed, 3);
    if (flow.before_start) flow.before_start(s);
    s.Flush();
    auto run = std::make_unique<StoppableRun>(data, kFlowStartCoins);
    EXPECT_TRUE(flow.press(*run)) << flow.name << ": the press did not reach its button";
    run->Frames(frames);
    return run;
  }

  // Ends the run as `stop` says and starts the game again on what it left: the coins the next run has.
  int StopAndRestart(std::unique_ptr<StoppableRun> run, Stop stop, const std::filesystem::path& store) {
    if (stop == Stop::Kill) {
      engine::KeyValueStore::AbandonInstanceForTesting();
    } else {
      EXPECT_TRUE(engine::KeyValueStore::Shutdown());
    }
    // Whatever the old world does as it goes lands in a store nobody reads.
    engine::KeyValueStore::ResetInstance(scratch_.path() / "gone.db");
    run.reset();
    engine::KeyValueStore::ResetInstance(store);
    engine::World next;
    next.CreateObject("CurrencyManager").AddComponent<CurrencyManager>();
    next.FlushCreated();
    return engine::KeyValueStore::Instance().GetInt(PrefsKeys::Coins, -1);
  }

  void Sweep(const CoinFlow& flow) {
    SCOPED_TRACE(flow.name);
    TempDir dir;
    const auto path = dir.path() / "progress.db";
    // The flow played to its end gives the coins after it.
    auto whole = RunFlow(flow, path, 0);
    int frames = 0;
    while (!flow.done(*whole) && frames < 60 * 20) {
      whole->Frames(1);
      ++frames;
    }
    ASSERT_TRUE(flow.done(*whole)) << "the flow never finished";
    const int after = engine::KeyValueStore::Instance().GetInt(PrefsKeys::Coins, -1);
    ASSERT_EQ(StopAndRestart(std::move(whole), Stop::Orderly, path), after) << "paid once, and once only";
    for (int at = 0; at <= frames + kStopStride; at += kStopStride) {
      for (const Stop stop : {Stop::Kill, Stop::Orderly}) {
        SCOPED_TRACE(std::string(stop == Stop::Kill ? "killed " : "ended ") + std::to_string(at) +
                     " frames after the press");
        TempDir run_dir;
        const auto run_path = run_dir.path() / "progress.db";
        const int coins = StopAndRestart(RunFlow(flow, run_path, at), stop, run_path);
        const bool kept = flow.kept(engine::KeyValueStore::Instance());
        if (at == 0) {
          // Stopped before the press was answered: nothing of the flow happened.
          EXPECT_EQ(coins, kFlowStartCoins);
          if (flow.kept_only_after) {
            EXPECT_FALSE(kept);
          }
        } else {
          // A press is answered within its first frames, and every flow here flushes what it pays for there.
          EXPECT_EQ(coins, after) << "the next run must find the flow paid for and paid out";
          EXPECT_TRUE(kept) << "what the flow took must be kept with what it paid";
        }
        engine::KeyValueStore::SetInstanceForTesting(nullptr);
      }
    }
  }

  std::uint64_t now = 0;
  GameData data;
  engine::Log::Capture log;

 private:
  TempDir scratch_;
};

constexpr const char* kFlowMainLayout = "main.json";
constexpr const char* kFlowSpinLayout = "economy_spin.json";
constexpr const char* kFlowShopLayout = "economy_shop.json";
constexpr const char* kFlowDailyLayout = "economy_daily.json";

SpinWheel& FlowWheel(StoppableRun& r) { return *r.menu()._spinPanel->GetComponent<SpinManager>()->_spinWheel; }

// A wheel that pays 250 coins on every segment, so that every spin, paid or free, moves the balance.
void PayCoinsOnEverySegment(StoppableRun& r) {
  for (RG_Reward& p : FlowWheel(r).prize) {
    p.prefsValue = std::string(PrefsKeys::Coins);
    p.value = 250;
  }
}

bool FlowSpinStopped(StoppableRun& r) { return !FlowWheel(r).spinning && FlowWheel(r).rewardPanel->active_self(); }

TEST_F(CoinFlowStop, EveryFlowStoppedAnywhereRestartsWithItsCoinsAndItsDebitTogether) {
  const std::vector<CoinFlow> flows = {
      {"the daily gift",
       nullptr,
       [](StoppableRun& r) {
         // The calendar greets a fresh installation with day 1 due.
         return r.menu()._dailyRewards->active_self() && r.Press(r.Get(kFlowDailyLayout, "ClaimBtn"));
       },
       [](StoppableRun& r) {
         RewardBox* box = r.menu()._dailyRewards->GetComponent<DailyRewardManager>()->_Rewardbox;
         return box->credited();
       },
       [](const engine::KeyValueStore& s) { return s.GetInt(PrefsKeys::lastReward, -1) == 0; }},
      {"a free spin",
       nullptr,
       [](StoppableRun& r) {
         if (!r.PressAndSettle(r.Get(kFlowDailyLayout, "DailyCloseBtn")) || !r.PressAndSettle(r.Get(kFlowMainLayout, "SpinBtn"))) return false;
         PayCoinsOnEverySegment(r);
         return r.Press(r.Get(kFlowSpinLayout, "FreeSpinBtn"));
       },
       FlowSpinStopped,
       [](const engine::KeyValueStore& s) { return s.GetInt(PrefsKeys::hasFreeSpin, 1) == 0; }},
      {"a paid spin",
       [this](engine::KeyValueStore& s) {
         s.SetInt(PrefsKeys::hasFreeSpin, 0);
         s.SetString(PrefsKeys::lastFreeSpinUsed, std::to_string(now));
       },
       [](StoppableRun& r) {
         if (!r.PressAndSettle(r.Get(kFlowDailyLayout, "DailyCloseBtn")) || !r.PressAndSettle(r.Get(kFlowMainLayout, "SpinBtn"))) return false;
         PayCoinsOnEverySegment(r);
         return r.Press(r.Get(kFlowSpinLayout, "PaidSpinBtn"));
       },
       FlowSpinStopped,
       // The stake and the prize are one movement: only the sum is seen.
       [](const engine::KeyValueStore&) { return true; },
       false},
      {"a purchase",
       nullptr,
       [](StoppableRun& r) {
         if (!r.PressAndSettle(r.Get(kFlowDailyLayout, "DailyCloseBtn")) || !r.PressAndSettle(r.Get(kFlowMainLayout, "ShopBtn"))) return false;
         ShopManager& shop = *r.menu()._shopBox->GetComponent<ShopManager>();
         return r.Press(*shop.shopPanel[0]->items[1]->buyBtn->GetComponent<engine::Button>());
       },
       [](StoppableRun& r) { return r.menu()._shopBox->GetComponent<ShopManager>()->unlockedPanel->active_self(); },
       [](const engine::KeyValueStore& s) { return s.GetInt(PrefsKeys::ShopItem(PrefsKeys::ShopBat, 1), 0) == 1; }},
      {"putting a bought item in use",
       [](engine::KeyValueStore& s) { s.SetInt(PrefsKeys::ShopItem(PrefsKeys::ShopBat, 1), 1); },
       [](StoppableRun& r) {
         if (!r.PressAndSettle(r.Get(kFlowDailyLayout, "DailyCloseBtn")) || !r.PressAndSettle(r.Get(kFlowMainLayout, "ShopBtn"))) return false;
         ShopManager& shop = *r.menu()._shopBox->GetComponent<ShopManager>();
         return r.Press(*shop.shopPanel[0]->items[1]->selectBtn->GetComponent<engine::Button>());
       },
       [](StoppableRun& r) { return r.menu()._shopBox->GetComponent<ShopManager>()->shopPanel[0]->items[1]->selectedBtn->active_self(); },
       [](const engine::KeyValueStore& s) { return s.GetInt(PrefsKeys::Selected(PrefsKeys::ShopBat), 0) == 1; }},
  };
  for (const CoinFlow& flow : flows) Sweep(flow);
}

}  // namespace
