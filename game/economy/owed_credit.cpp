#include "game/economy/owed_credit.h"

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "game/core/prefs_keys.h"
#include "game/core/saturating.h"
#include "game/economy/currency_manager.h"

namespace {

engine::KeyValueStore& OwedStore() { return engine::KeyValueStore::Instance(); }

}  // namespace

const OwedCredit::Slot OwedCredit::kSpin{PrefsKeys::owedSpinKey, PrefsKeys::owedSpinAmount, PrefsKeys::owedSpinAdds};
const OwedCredit::Slot OwedCredit::kRewardBox{PrefsKeys::owedBoxKey, PrefsKeys::owedBoxAmount,
                                              PrefsKeys::owedBoxAdds};

void OwedCredit::Owe(const Slot& slot, const OwedCredit& credit) {
  // A slot holds one debt; an older one is never dropped.
  Settle(slot);
  OwedStore().SetString(slot.key, credit.key);
  OwedStore().SetInt(slot.amount, credit.amount);
  OwedStore().SetInt(slot.adds, credit.adds ? 1 : 0);
  OwedStore().Flush();
}

bool OwedCredit::IsOwed(const Slot& slot) { return OwedStore().HasKey(slot.key); }

bool OwedCredit::Settle(const Slot& slot) {
  if (!IsOwed(slot)) return false;
  const std::string key = OwedStore().GetString(slot.key);
  const int amount = OwedStore().GetInt(slot.amount, 0);
  const bool adds = OwedStore().GetInt(slot.adds, 1) != 0;
  OwedStore().DeleteKey(slot.key);
  OwedStore().DeleteKey(slot.amount);
  OwedStore().DeleteKey(slot.adds);
  CurrencyManager* keeper = CurrencyManager::instance;
  if (key.empty()) {
    engine::Log::Warning("an owed credit names no balance; nothing paid");
  } else if (adds && keeper && key == keeper->_coinsPref) {
    // Coins through the keeper, so every coin label and ledger hears of it; the keeper flushes.
    keeper->AddCoins(amount);
  } else {
    // Any other balance (experience) is written as it stands: the coin labels follow only the coins.
    const int current = key == PrefsKeys::Coins && keeper ? keeper->GetCoins() : OwedStore().GetInt(key, 0);
    OwedStore().SetInt(key, adds ? SaturatingAdd(current, amount) : amount);
  }
  OwedStore().Flush();
  return true;
}

void OwedCredit::SettleAll() {
  for (const Slot* slot : {&kSpin, &kRewardBox}) {
    if (!IsOwed(*slot)) continue;
    const std::string key = OwedStore().GetString(slot->key);
    const int amount = OwedStore().GetInt(slot->amount, 0);
    Settle(*slot);
    engine::Log::Info("paid " + std::to_string(amount) + " " + key + " that the last run owed");
  }
}
