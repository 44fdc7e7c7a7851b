/*
 * Runs the coin errands on each menu visit and keeps a ledger of the coin movements it sees.
 * OnFrame paces the work: after a loading screen it holds the menu autopilot, then lets Act step
 * through gift, wheel and shop until the errands are done. A press that should move coins is
 * announced through Expect, and the coins-changed event later reaches OnCoins, which matches the
 * payment to that expectation or, with none pending, books it as a match stake or prize. Enter
 * adds it to the totals and checks the balance. The two halves share the pending payment, the open
 * flow and the balance.
 */
#include "game/autoplay/economy_autopilot.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/autoplay/autoplay_match.h"
#include "game/autoplay/menu_autopilot.h"
#include "game/autoplay/screen_reach.h"
#include "game/core/app_controller.h"
#include "game/core/prefs_keys.h"
#include "game/economy/currency_manager.h"
#include "game/economy/daily_reward.h"
#include "game/economy/daily_reward_manager.h"
#include "game/economy/reward_box.h"
#include "game/economy/shop_category.h"
#include "game/economy/shop_manager.h"
#include "game/economy/spin_manager.h"
#include "game/economy/spin_wheel.h"
#include "game/match/match_manager.h"
#include "game/menus/loading_screen.h"
#include "game/menus/main_menu_manager.h"
#include "game/menus/menu_limits.h"

using autoplay::InScene;
using autoplay::LoadingShown;
using autoplay::Shown;
using autoplay::ShownButtonNamed;
using autoplay::TapLikeAFinger;

namespace {

// Passes null through, so callers need one check for both a missing object and an object without
// the component.
template <typename T>
T* On(engine::SceneObject* o) {
  return o ? o->GetComponent<T>() : nullptr;
}

// The whole coins of a stake or prize, as the menu and the match charge and pay them.
int WholeCoins(double amount) {
  // NaN, infinities, zero and negative amounts all count as no coins; 250.9 gives 250.
  if (!std::isfinite(amount) || !(amount > 0.0)) return 0;
  // The cap is compared as a double before the cast, because converting a double beyond int's
  // range is undefined.
  return amount >= static_cast<double>(MenuLimits::kMaxCoins) ? MenuLimits::kMaxCoins
                                                               : static_cast<int>(std::trunc(amount));
}

// Takes an int because Kind is private to EconomyAutopilot. The cases must follow that enum's
// order: None is 0, so Prize is 1 and Price is 4.
const char* KindName(int kind) {
  switch (kind) {
    case 1: return "prize";
    case 2: return "reward";
    case 3: return "stake";
    case 4: return "price";
    default: return "payment";
  }
}

// Without a live currency manager the stored value is read instead, and a missing key counts as 0
// coins.
int CoinBalance() {
  if (CurrencyManager::instance) return CurrencyManager::instance->GetCoins();
  return engine::KeyValueStore::Instance().GetInt(PrefsKeys::Coins, 0);
}

}  // namespace

EconomyAutopilot::EconomyAutopilot() = default;
EconomyAutopilot::~EconomyAutopilot() = default;

void EconomyAutopilot::OnCreate() {
  input_ = std::make_unique<engine::ScriptedInput>();
  object().KeepAcrossLoads();
  coins_ = CurrencyManager::coinsChangedEvent.Subscribe([this](std::string key) { OnCoins(key); });
}

void EconomyAutopilot::OnStart() {
  start_balance = balance = CoinBalance();
  // Set only after the opening balance is read: OnCoins ignores events before this, since it would
  // have no baseline to measure a move from.
  started_ = true;
  engine::Log::Info("economy: starting balance " + std::to_string(start_balance));
}

void EconomyAutopilot::OnDestroy() {
  // Gone with the world at the end of the run: the menu autopilot is left as it is.
  menu_pilot_.reset();
  coins_.Reset();
  input_.reset();
}

void EconomyAutopilot::HoldBack(MenuAutopilot& pilot) {
  menu_pilot_ = engine::WeakRef<MenuAutopilot>(&pilot, pilot.object().alive_token());
}

// Does nothing once the menu autopilot is gone, or before HoldBack has named one.
void EconomyAutopilot::HoldMenuPilot(bool hold) {
  if (MenuAutopilot* pilot = menu_pilot_.get()) pilot->set_enabled(!hold);
}

engine::Button* EconomyAutopilot::ButtonNamed(const std::string& name) const {
  return ShownButtonNamed(const_cast<engine::World&>(world()), name);
}

bool EconomyAutopilot::Tap(engine::Button* button) { return TapLikeAFinger(world(), *input_, button); }

bool EconomyAutopilot::TapObject(engine::SceneObject* object) { return Tap(On<engine::Button>(object)); }

void EconomyAutopilot::OnFrame() {
  if (!input_) return;
  const int scene = world().current_scene().index();
  // Every scene change passes the loading screen: the menu autopilot is held from there until the errands of
  // the next menu visit are done, so it never gets a press in before them.
  if (LoadingShown(world())) {
    HoldMenuPilot(true);
    // Forgets the scene, so that returning to the same index still counts as a change. Menu,
    // loading, menu again therefore starts a fresh round of errands.
    last_scene_ = -1;
    return;
  }
  if (scene != last_scene_) {
    last_scene_ = scene;
    // An expectation left from the previous scene must not claim the first payment of the new one.
    pending_ = Kind::None;
    prize_follows_ = false;
    EndFlow();
    if (scene == SceneNumber::Menu) {
      errand_ = Errand::Daily;
      // Only the flags of one visit are cleared. paid_spins is left alone, which is what limits
      // paid spins to one a run rather than one a visit.
      wheel_looked_ = spun_ = bought_ = false;
      HoldMenuPilot(true);
    } else {
      errand_ = Errand::Done;
      HoldMenuPilot(false);
    }
  }
  if (errand_ == Errand::Done) return;
  // Unscaled time keeps the looks coming at the same real pace when the game slows or stops its
  // clock.
  const double now = world().time().unscaled_time;
  // A touch still being played out must finish before the screen is judged again; otherwise the
  // same button could be pressed twice.
  if (input_->pending() > 0 || now < next_look_) return;
  MainMenuManager* menu = InScene<MainMenuManager>(world());
  if (!menu) return;
  if (Act(*menu)) next_look_ = now + reaction;
  // Act may have finished the last errand just now, and the early return above would keep later
  // frames from releasing the menu autopilot.
  if (errand_ == Errand::Done) HoldMenuPilot(false);
}

// Returns true while there is something to press or wait for. An errand that returns false hands
// over to the next in the same look, so a visit with nothing to do reaches Done in one call.
bool EconomyAutopilot::Act(MainMenuManager& menu) {
  // The calendar that greets the menu when a gift is due lies over everything: it is answered first.
  if (errand_ == Errand::Daily && Shown(menu._dailyRewards)) return Daily(menu);
  // The training suggestion covers the menu; the menu autopilot takes it when it plays a training.
  if (Shown(menu._askForTrainings)) {
    // Ends all the errands of this visit, wheel and shop included, because the suggestion is left
    // open for the menu autopilot to answer.
    if (menu_pilot_ && menu_pilot_->mode == GameMode::Training) {
      errand_ = Errand::Done;
      return false;
    }
    return Tap(ButtonNamed("AskTrainingNoBtn"));
  }
  if (errand_ == Errand::Daily) {
    if (Daily(menu)) return true;
    errand_ = Errand::Spin;
  }
  if (errand_ == Errand::Spin) {
    if (Wheel(menu)) return true;
    errand_ = Errand::Shop;
  }
  if (errand_ == Errand::Shop) {
    if (Shop(menu)) return true;
    errand_ = Errand::Done;
  }
  return false;
}

// True while the errand has something to press or wait for.
bool EconomyAutopilot::Daily(MainMenuManager& menu) {
  DailyRewardManager* daily = On<DailyRewardManager>(menu._dailyRewards);
  if (!daily) return false;
  if (!Shown(menu._dailyRewards)) {
    // The calendar's button shows a gift as due; a person opens it then.
    if (!daily->isRewardAvailable()) return false;
    return Tap(ButtonNamed("DailyRewardsBtn"));
  }
  RewardBox* box = daily->_Rewardbox;
  if (box && Shown(&box->object())) {
    if (Shown(box->OkBtn)) return TapObject(box->OkBtn);
    return true;  // counting
  }
  if (Shown(daily->ClaimBtn)) {
    // Counted from 0, while the log counts from 1: availableReward 2 is reported as day 3.
    const int day = daily->availableReward;
    if (day >= 0 && day < static_cast<int>(daily->_dailyRewards.size())) {
      if (TapObject(daily->ClaimBtn)) {
        // Registered once the tap is accepted, so the payment has to arrive after TapObject
        // returns for OnCoins to match it.
        Expect(Kind::Reward, daily->_dailyRewards[static_cast<std::size_t>(day)]->rewardCount,
               "daily gift, day " + std::to_string(day + 1));
        ++gifts_claimed;
        engine::Log::Info("economy: claimed day " + std::to_string(day + 1) + " of the daily calendar");
        return true;
      }
    }
    return true;
  }
  return Tap(ButtonNamed("DailyCloseBtn"));
}

// Opens the wheel once a visit. wheel_looked_ is set when the panel is in front, so after the back
// button has closed it the next look returns false and the shop follows.
bool EconomyAutopilot::Wheel(MainMenuManager& menu) {
  SpinManager* spin = On<SpinManager>(menu._spinPanel);
  if (!menu._spinPanel) return false;
  if (menu.FrontPanel() != menu._spinPanel) {
    // A person opens the wheel to see whether a spin is free.
    if (wheel_looked_) return false;
    return Tap(ButtonNamed("SpinBtn"));
  }
  wheel_looked_ = true;
  // The "|| true" keeps the errand waiting whether or not the back button took the tap; it ends
  // when the panel is no longer in front.
  if (!spin || !spin->_spinWheel) return TapObject(menu._backbtn) || true;
  SpinWheel& wheel = *spin->_spinWheel;
  if (Shown(wheel.rewardPanel)) {
    const RG_Reward* p = wheel.itemNumber >= 0 && wheel.itemNumber < static_cast<int>(wheel.prize.size())
                             ? &wheel.prize[static_cast<std::size_t>(wheel.itemNumber)]
                             : nullptr;
    // A prize in another currency brings no coin event. Left pending, the expectation would
    // swallow the next coin payment and book it as this prize.
    if (pending_ == Kind::Prize && p && p->prefsValue != PrefsKeys::Coins) {
      engine::Log::Info("economy: wheel prize " + std::to_string(p->value) + " " + p->prefsValue + ", not coins");
      pending_ = Kind::None;
      EndFlow();
    }
    return Tap(ButtonNamed("RewardOkBtn"));
  }
  if (wheel.spinning) return true;
  if (!spun_ && Shown(spin->FreeSpinBtn)) {
    if (TapObject(spin->FreeSpinBtn)) {
      // -1 marks the amount as unknown at the press; OnCoins reads it from the wheel when the
      // coins arrive.
      Expect(Kind::Prize, -1, "spin wheel");
      ++spins;
      spun_ = true;
    }
    return true;
  }
  if (paid_spins == 0 && CoinBalance() >= SpinWheel::kSpinPrice && Shown(spin->SpinBtn)) {
    if (TapObject(spin->SpinBtn)) {
      Expect(Kind::Price, SpinWheel::kSpinPrice, "paid spin");
      // One press brings two payments here. This tells OnCoins to keep the flow open after the
      // price and expect the prize next.
      prize_follows_ = true;
      ++paid_spins;
    }
    return true;
  }
  return TapObject(menu._backbtn) || true;
}

// Each look redoes the whole choice and takes one step towards it: open the shop, pick the tab,
// buy, dismiss the popup, go back.
bool EconomyAutopilot::Shop(MainMenuManager& menu) {
  ShopManager* shop = On<ShopManager>(menu._shopBox);
  if (!shop) return false;
  const bool open = menu.FrontPanel() == menu._shopBox;
  if (open && Shown(shop->unlockedPanel)) return Tap(ButtonNamed("UnlockedOkBtn"));
  if (open && Shown(shop->insufficientCoins)) return Tap(ButtonNamed("InsufficientOkBtn"));
  // The cheapest item not owned yet that the coins cover, over every category.
  int best_cat = -1;
  ShopItem* best = nullptr;
  const int coins = CoinBalance();
  // Once something is bought the search is skipped, best stays null, and the code below leaves the
  // shop.
  for (std::size_t c = 0; c < shop->shopPanel.size() && !bought_; ++c) {
    ShopCategory* page = shop->shopPanel[c];
    if (!page) continue;
    for (ShopItem* item : page->items) {
      if (!item || page->Owns(item->id) || item->price > coins) continue;
      // Strictly cheaper, so the first of equal prices wins. With 250 coins and unowned items at
      // 300, 200 and 200, the first 200 is chosen.
      if (!best || item->price < best->price) {
        best = item;
        best_cat = static_cast<int>(c);
      }
    }
  }
  if (!open) return best ? Tap(ButtonNamed("ShopBtn")) : false;
  if (!best) return TapObject(menu._backbtn) || true;
  if (shop->selectedCat != best_cat) return Tap(ButtonNamed("TabBtn" + std::to_string(best_cat)));
  if (TapObject(best->buyBtn)) {
    Expect(Kind::Price, best->price,
           "shop: " + shop->shopPanel[static_cast<std::size_t>(best_cat)]->categoryTag + " \"" + best->itemName + "\"");
    ++purchases;
    bought_ = true;
  }
  return true;
}

// Closes any flow still open, so flows never overlap. The balance must still hold its value from
// before the payment, since it is recorded here as the flow's start.
void EconomyAutopilot::BeginFlow(const std::string& what) {
  EndFlow();
  flow_open_ = true;
  flow_frame_ = world().time().frame_count;
  flow_before_ = balance;
  flow_what_ = what;
}

void EconomyAutopilot::EndFlow() {
  if (!flow_open_) return;
  flow_open_ = false;
  engine::Log::Info("economy: flow " + flow_what_ + ": frames " + std::to_string(flow_frame_) + "-" +
                    std::to_string(world().time().frame_count) + ", balance " + std::to_string(flow_before_) +
                    " -> " + std::to_string(balance));
}

void EconomyAutopilot::Expect(Kind kind, int amount, std::string what) {
  // Must come before the move below, which empties the string that BeginFlow copies.
  BeginFlow(what);
  pending_ = kind;
  pending_amount_ = amount;
  pending_what_ = std::move(what);
}

void EconomyAutopilot::OnCoins(const std::string& key) {
  if (!started_ || key != PrefsKeys::Coins) return;
  const std::int64_t now = CoinBalance();
  // Signed: a balance going from 500 to 400 gives -100.
  const std::int64_t moved = now - balance;
  balance = now;
  const int scene = world().current_scene().index();
  if (pending_ != Kind::None) {
    std::int64_t amount = pending_amount_;
    if (pending_ == Kind::Prize && amount < 0) {
      // The wheel's prize is drawn as it starts turning.
      SpinWheel* wheel = InScene<SpinWheel>(world());
      // With no wheel or an index out of range, the move itself stands in as the amount, so
      // Enter's first check then holds by construction.
      amount = wheel && wheel->itemNumber >= 0 && wheel->itemNumber < static_cast<int>(wheel->prize.size())
                   ? wheel->prize[static_cast<std::size_t>(wheel->itemNumber)].value
                   : moved;
    }
    const Kind kind = pending_;
    pending_ = Kind::None;
    Enter(kind, amount, pending_what_, moved);
    if (prize_follows_) {
      // The same flow goes on: the paid spin's prize is still to come.
      prize_follows_ = false;
      pending_ = Kind::Prize;
      pending_amount_ = -1;
      pending_what_ = "spin wheel";
    } else {
      EndFlow();
    }
    return;
  }
  // A payment of its own: the flow is its frame. The balance before it is the one before this move.
  balance = now - moved;
  BeginFlow(scene == SceneNumber::Match ? "match prize" : "match stake");
  balance = now;
  if (scene == SceneNumber::Match) {
    MatchManager* match = FindMatch(world());
    if (moved >= 0) {
      Enter(Kind::Prize, match ? WholeCoins(match->MatchPrize) : moved, "match prize", moved);
    } else {
      // A multiplied prize takes the plain one back before paying the larger one.
      Enter(Kind::Stake, match ? WholeCoins(match->MatchPrize) : -moved, "match prize taken back", moved);
    }
  } else {
    // Outside the match scene an unexpected move is taken for the stake. Any move other than minus
    // the whole bet is reported as an error by Enter.
    Enter(Kind::Stake, WholeCoins(AppController::betAmount), "match stake", moved);
  }
  EndFlow();
}

// Expects balance to be updated already. A price of 50 must have moved it by -50 and a prize of 50
// by +50; the totals take the stated amount, not the actual move.
void EconomyAutopilot::Enter(Kind kind, std::int64_t amount, const std::string& what, std::int64_t moved) {
  const bool paid_in = kind == Kind::Prize || kind == Kind::Reward;
  switch (kind) {
    case Kind::Prize: prizes += amount; break;
    case Kind::Reward: rewards += amount; break;
    case Kind::Stake: stakes += amount; break;
    case Kind::Price: prices += amount; break;
    case Kind::None: break;
  }
  engine::Log::Info(std::string("economy: ") + KindName(static_cast<int>(kind)) + " " + std::to_string(amount) + " (" +
                    what + ")");
  if (moved != (paid_in ? amount : -amount)) {
    ledger_ok = false;
    engine::Log::Error("economy: the " + std::string(KindName(static_cast<int>(kind))) + " of " +
                       std::to_string(amount) + " (" + what + ") moved the balance by " + std::to_string(moved));
  }
  const std::string sum = "economy: balance " + std::to_string(balance) + " = start " + std::to_string(start_balance) +
                          " + prizes " + std::to_string(prizes) + " + rewards " + std::to_string(rewards) +
                          " - stakes " + std::to_string(stakes) + " - prices " + std::to_string(prices);
  // Checks the whole run, not just this payment. If a price of 50 took only 40, the sum stays 10
  // below the balance and later entries fail too, unless another error offsets it.
  if (Expected() != balance) {
    ledger_ok = false;
    engine::Log::Error(sum + " does not hold: that sum is " + std::to_string(Expected()));
  } else {
    engine::Log::Info(sum);
  }
}

EconomyAutopilot& AttachEconomyAutopilot(engine::World& world, MenuAutopilot& menu_pilot) {
  EconomyAutopilot& pilot = world.CreateObject("EconomyAutopilot").AddComponent<EconomyAutopilot>();
  // Needed before the first hold: until then HoldMenuPilot has no autopilot to switch off.
  pilot.HoldBack(menu_pilot);
  return pilot;
}
