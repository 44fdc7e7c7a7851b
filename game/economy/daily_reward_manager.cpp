/*
 * Works out from the stored claim time and day index whether a gift is due, and keeps the badges,
 * claim button and countdown in step with the answer. Start and each physics step run the same
 * refresh. The availability check sets availableReward, a zero-based day index that the badge
 * update and the claim then read, so it has to run before them. It is more than a query: it can
 * also write to the store and change the countdown text.
 */
#include "game/economy/daily_reward_manager.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/economy/daily_reward.h"
#include "game/economy/countdown_text.h"
#include "game/economy/currency_manager.h"
#include "game/economy/reward_box.h"
#include "game/squads/stored_reading.h"

namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

constexpr int kDays = 7;
constexpr std::int64_t kDaySeconds = 86400;

void Show(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void DailyRewardManager::OnStart() {
  if (!Store().HasKey(PrefsKeys::lastReward)) {
    Store().SetInt(PrefsKeys::lastReward, PrefsKeys::Fallback::lastReward);
    Store().Flush();
  }
  Refresh();
}

void DailyRewardManager::OnPhysicsStep() { Refresh(); }

void DailyRewardManager::Refresh() {
  // Availability first, so the badges follow the day it settles on in the same step.
  const bool available = isRewardAvailable();
  UpdateInfo();
  Show(ClaimBtn, available);
  Show(reaminigTime, !available);
}

bool DailyRewardManager::isRewardAvailable() {
  availableReward = 0;
  // Without a claim time nothing has been claimed: availableReward stays 0, which is day 1,
  // whatever day index is stored.
  if (!Store().HasKey(PrefsKeys::lastRewardTime)) return true;
  const std::string text = Store().GetString(PrefsKeys::lastRewardTime);
  const auto parsed = engine::Clock::ParseLocal(text);
  if (!parsed) {
    // No readable claim time is no claim: the calendar starts again at day 1.
    StoredReading::SaidOnce("stored \"lastRewardTime\" is not a date (" + text.substr(0, 40) + "); day 1 is offered");
    return true;
  }
  lastRewardTime = *parsed;
  lastReward = Store().GetInt(PrefsKeys::lastReward, 0);
  if (lastReward < -1 || lastReward >= kDays) {
    StoredReading::SaidOnce("stored \"lastReward\" " + std::to_string(lastReward) +
                            " is no day of the calendar; read as none");
    lastReward = -1;
  }
  availableReward = lastReward + 1;
  const std::uint64_t now = engine::Clock::NowTicks();
  // Both tick counts are made signed before the subtraction, so a claim time in the future gives
  // negative seconds instead of a huge unsigned number.
  const std::int64_t since =
      (static_cast<std::int64_t>(now) - static_cast<std::int64_t>(lastRewardTime)) /
      static_cast<std::int64_t>(engine::Clock::kTicksPerSecond);
  const double d = static_cast<double>(since) / 3600.0 / 24.0;
  // With since at 90000, d is about 1.04 and the next day is due; at 180000, d is about 2.08 and
  // the streak is broken.
  if (d >= 1.0 && d < 2.0) {
    // After day 7 the index is 7, one past the end, and it wraps to 0 only once the next gift is
    // due.
    if (availableReward >= kDays) availableReward = 0;
    return true;
  }
  if (d >= 2.0) {
    availableReward = 0;
    // The panel asks every physics step; the broken streak is written once.
    if (Store().GetInt(PrefsKeys::lastReward, 0) != -1) {
      Store().SetInt(PrefsKeys::lastReward, -1);
      Store().Flush();
    }
    return true;
  }
  // With since at 3600, r is 82800. At -172800, a clock two days behind the claim, r is -86400 and
  // the wait restarts below.
  std::int64_t r = kDaySeconds - std::llabs(since);
  if (r < 0) {
    engine::Log::Info("the clock is more than a day earlier than the last gift; the day's wait starts again now");
    lastRewardTime = now;
    Store().SetString(PrefsKeys::lastRewardTime, engine::Clock::FormatLocal(now));
    Store().Flush();
    r = kDaySeconds;
  }
  if (TimeRemainingText) {
    TimeRemainingText->SetText(CountdownText(r));
  }
  return false;
}

void DailyRewardManager::UpdateInfo() {
  for (DailyReward* day : _dailyRewards) {
    if (day) day->UpdateInfo(availableReward);
  }
}

void DailyRewardManager::Claim() {
  if (!isRewardAvailable()) return;
  // The list is filled from outside and may be short or hold nulls. Returning before anything is
  // stored leaves the gift due.
  if (availableReward < 0 || availableReward >= static_cast<int>(_dailyRewards.size()) ||
      !_dailyRewards[static_cast<std::size_t>(availableReward)]) {
    engine::Log::Warning("the calendar has no day " + std::to_string(availableReward + 1) + "; nothing claimed");
    return;
  }
  const int amount = _dailyRewards[static_cast<std::size_t>(availableReward)]->rewardCount;
  // The gift is owed with the claim, in one commit; the box pays it when its count is done.
  if (_Rewardbox) {
    _Rewardbox->Open(RewardBox::RewardType::coins, amount);
  } else if (CurrencyManager::instance) {
    CurrencyManager::instance->AddCoins(amount);
  }
  Store().SetInt(PrefsKeys::lastReward, availableReward);
  Store().SetString(PrefsKeys::lastRewardTime, engine::Clock::NowText());
  Store().Flush();
  // The claim time is now fresh, so this refresh finds no gift due and swaps the button for the
  // countdown at once.
  Refresh();
}
