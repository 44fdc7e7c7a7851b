#pragma once
// The coin keeper: one per run, created in the first scene and kept across scene loads. It reads and changes
// integer balances in the key-value store and announces every change. Every change is flushed at once: inside a
// frame it goes out in that frame's one commit, with whatever the same press also wrote (the item bought, the
// spin used), so a run killed afterwards never finds the one without the other. At the start of a run it pays
// what a flow of the last run still owed (owed_credit.h).
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/prefs_keys.h"

class CurrencyManager : public engine::Component {
 public:
  // Carries the key of the balance that changed.
  using OnCoinsChangeEvent = engine::Event<std::string>;

  static inline CurrencyManager* instance = nullptr;
  static inline OnCoinsChangeEvent coinsChangedEvent;

  std::string _coinsPref{PrefsKeys::Coins};
  int _CoinDefaultValue = 500;  // designer value: the balance of a fresh installation

  int GetCoins() const;
  void AddCoins(int amount);
  void SubtractCoins(int amount);
  void AddCurrency(const std::string& key, int amount);
  // Refused, with only a log line, when the balance would go below zero.
  void SubtractCurrency(const std::string& key, int amount);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  int CurrentBalance(const std::string& key) const;
};
