#include "game/economy/currency_manager.h"

#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/store/key_value_store.h"
#include "game/core/saturating.h"

void CurrencyManager::OnCreate() {
  if (instance && instance != this) {
    object().Destroy();
  } else {
    instance = this;
    object().KeepAcrossLoads();
  }
  auto& store = engine::KeyValueStore::Instance();
  if (!store.HasKey(PrefsKeys::firstTimeUpdate)) {
    store.SetInt(_coinsPref, _CoinDefaultValue);
    store.SetInt(PrefsKeys::firstTimeUpdate, PrefsKeys::kFlagSet);
  }
}

void CurrencyManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

int CurrencyManager::GetCoins() const {
  return engine::KeyValueStore::Instance().GetInt(_coinsPref, _CoinDefaultValue);
}

int CurrencyManager::CurrentBalance(const std::string& key) const {
  // Any balance other than coins starts from nothing, as every other stored counter does; seeding it with the
  // coin balance would hand out coins' worth of whatever the key counts.
  if (key == _coinsPref) return GetCoins();
  return engine::KeyValueStore::Instance().GetInt(key, 0);
}

void CurrencyManager::AddCoins(int amount) { AddCurrency(_coinsPref, amount); }

void CurrencyManager::SubtractCoins(int amount) { SubtractCurrency(_coinsPref, amount); }

void CurrencyManager::AddCurrency(const std::string& key, int amount) {
  const std::int64_t current = CurrentBalance(key);
  engine::KeyValueStore::Instance().SetInt(key, SaturatingAdd(current, amount));
  coinsChangedEvent.Raise(key);
}

void CurrencyManager::SubtractCurrency(const std::string& key, int amount) {
  const std::int64_t current = CurrentBalance(key);
  if (current - amount < 0) {
    engine::Log::Debug("'dont have enough coins");
    return;
  }
  engine::KeyValueStore::Instance().SetInt(key, SaturatingAdd(current, -static_cast<std::int64_t>(amount)));
  coinsChangedEvent.Raise(key);
}
