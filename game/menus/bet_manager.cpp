/*
 * Moves a tier index up or down, fits it to the coin balance and publishes the stake and prize to
 * AppController. Increase and Decrease change just the index; both end in UpdateUI, which applies
 * the balance and writes the labels.
 */
#include "game/menus/bet_manager.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/core/app_controller.h"
#include "game/economy/currency_manager.h"
#include "game/squads/stored_reading.h"

void BetManager::Increase() {
  const int n = id + 1;
  const int coins = CurrencyManager::instance ? CurrencyManager::instance->GetCoins() : 0;
  // With the six default tiers n may reach 4, so the controls stop at 1000. With no currency
  // manager the balance counts as 0.
  if (n < static_cast<int>(betTiers.size()) - 1 && coins >= betTiers[static_cast<std::size_t>(n)]) id = n;
  UpdateUI();
}

void BetManager::Decrease() {
  if (id - 1 >= 1) id = id - 1;
  UpdateUI();
}

void BetManager::UpdateUI() {
  if (betTiers.empty()) return;
  id = StoredReading::Nearest("stake choice", id, 0, static_cast<int>(betTiers.size()) - 1);
  const int coins = CurrencyManager::instance ? CurrencyManager::instance->GetCoins() : 0;
  while (id > 0 && betTiers[static_cast<std::size_t>(id)] > coins) --id;
  const int tier = betTiers[static_cast<std::size_t>(id)];
  // At index 0 the tier can still exceed the balance: 30 coins against a tier of 50 give a stake
  // of 0.
  const int stake = tier <= coins ? tier : 0;
  if (_betamountText) _betamountText->SetText(std::to_string(stake));
  // The long long factor keeps the doubling from overflowing an int for a large tier.
  if (_matchPrizeText) _matchPrizeText->SetText(std::to_string(2LL * stake));
  if (freeMatchNote) freeMatchNote->SetActive(stake == 0);
  AppController::betAmount = stake;
  AppController::matchPrize = 2.0 * stake;
}
