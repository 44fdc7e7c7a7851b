#include "game/economy/currency_manager.h"

#include <cstdint>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/store/key_value_store.h"
#include "game/core/saturating.h"
#include "game/economy/owed_credit.h"
#include "game/squads/stored_reading.h"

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
  if (instance == this) OwedCredit::SettleAll();
}

void CurrencyManager::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the surviving keeper.
  if (instance == this) instance = nullptr;
}

int CurrencyManager::GetCoins() const {
  // The coin operations never make the balance negative; one stored so (an old or edited file) is none at all,
  // so nothing is paid onto a debt. The next payment stores the sound balance.
  return StoredReading::IntInRange(_coinsPref, _CoinDefaultValue, 0, std::numeric_limits<std::int32_t>::max());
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
  engine::KeyValueStore::Instance().Flush();
  coinsChangedEvent.Raise(key);
}

void CurrencyManager::SubtractCurrency(const std::string& key, int amount) {
  const std::int64_t current = CurrentBalance(key);
  if (current - amount < 0) {
    engine::Log::Debug("'dont have enough coins");
    return;
  }
  engine::KeyValueStore::Instance().SetInt(key, SaturatingAdd(current, -static_cast<std::int64_t>(amount)));
  engine::KeyValueStore::Instance().Flush();
  coinsChangedEvent.Raise(key);
}
