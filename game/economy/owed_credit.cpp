#include "game/economy/owed_credit.h"

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "game/core/prefs_keys.h"
#include "game/core/saturating.h"
#include "game/economy/currency_manager.h"

namespace {

engine::KeyValueStore& Store() { return engine::KeyValueStore::Instance(); }

}  // namespace

const OwedCredit::Slot OwedCredit::kSpin{PrefsKeys::owedSpinKey, PrefsKeys::owedSpinAmount, PrefsKeys::owedSpinAdds};
const OwedCredit::Slot OwedCredit::kRewardBox{PrefsKeys::owedBoxKey, PrefsKeys::owedBoxAmount,
                                              PrefsKeys::owedBoxAdds};

void OwedCredit::Owe(const Slot& slot, const OwedCredit& credit) {
  // A slot holds one debt; an older one is never dropped.
  Settle(slot);
  Store().SetString(slot.key, credit.key);
  Store().SetInt(slot.amount, credit.amount);
  Store().SetInt(slot.adds, credit.adds ? 1 : 0);
  Store().Flush();
}

bool OwedCredit::IsOwed(const Slot& slot) { return Store().HasKey(slot.key); }

bool OwedCredit::Settle(const Slot& slot) {
  if (!IsOwed(slot)) return false;
  const std::string key = Store().GetString(slot.key);
  const int amount = Store().GetInt(slot.amount, 0);
  const bool adds = Store().GetInt(slot.adds, 1) != 0;
  Store().DeleteKey(slot.key);
  Store().DeleteKey(slot.amount);
  Store().DeleteKey(slot.adds);
  CurrencyManager* keeper = CurrencyManager::instance;
  if (key.empty()) {
    engine::Log::Warning("an owed credit names no balance; nothing paid");
  } else if (adds && keeper && key == keeper->_coinsPref) {
    // Coins through the keeper, so every coin label and ledger hears of it; the keeper flushes.
    keeper->AddCoins(amount);
  } else {
    // Any other balance (experience) is written as it stands: the coin labels follow only the coins.
    const int current = key == PrefsKeys::Coins && keeper ? keeper->GetCoins() : Store().GetInt(key, 0);
    Store().SetInt(key, adds ? SaturatingAdd(current, amount) : amount);
  }
  Store().Flush();
  return true;
}

void OwedCredit::SettleAll() {
  for (const Slot* slot : {&kSpin, &kRewardBox}) {
    if (!IsOwed(*slot)) continue;
    const std::string key = Store().GetString(slot->key);
    const int amount = Store().GetInt(slot->amount, 0);
    Settle(*slot);
    engine::Log::Info("paid " + std::to_string(amount) + " " + key + " that the last run owed");
  }
}
