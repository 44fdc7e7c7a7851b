/*
 * Takes the price of a quick match as it starts. The stake in the app state is cut to whole coins
 * and compared with the keeper's balance, then either subtracted or, with the prize, set to zero.
 */
#include "game/economy/match_stake.h"

#include <string>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "game/core/app_controller.h"
#include "game/core/prefs_keys.h"
#include "game/economy/currency_manager.h"

namespace {

constexpr double kMostCoins = 2147483647.0;

// The stake as whole coins; a stake no balance could hold is no stake.
int StakeCoins(double bet) {
  // The negated comparison also catches NaN, which would pass a plain test for bet <= 0.
  if (!(bet > 0.0)) return 0;
  return bet >= kMostCoins ? static_cast<int>(kMostCoins) : static_cast<int>(bet);
}

}  // namespace

void MatchStake::ChargeAtStart() {
  if (AppController::mode != GameMode::QuickPlay) return;
  const int stake = StakeCoins(AppController::betAmount);
  CurrencyManager* keeper = CurrencyManager::instance;
  const int balance = keeper ? keeper->GetCoins() : 0;
  if (stake > 0 && keeper && balance >= stake) {
    keeper->SubtractCurrency(std::string(PrefsKeys::Coins), stake);
    return;
  }
  if (stake > 0) {
    engine::Log::Info("a stake of " + std::to_string(stake) + " is more than the balance of " +
                      std::to_string(balance) + "; the match is played for nothing");
  }
  // A stake below one coin ends here too: 0.5 truncates to 0, so its prize is cleared without a
  // log line.
  AppController::betAmount = 0;
  AppController::matchPrize = 0;
}
