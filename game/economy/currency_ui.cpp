/*
 * Writes a stored balance into a label, at start and whenever the keeper announces a change.
 */
#include "game/economy/currency_ui.h"

#include "engine/core/scene_object.h"
#include "engine/store/key_value_store.h"
#include "game/core/prefs_keys.h"
#include "game/economy/currency_manager.h"

void CurrencyUi::OnActivate() {
  coins_changed_ = CurrencyManager::coinsChangedEvent.Subscribe([this](std::string key) { UpdateCoinsUi(key); });
}

void CurrencyUi::OnDeactivate() { coins_changed_.Reset(); }

void CurrencyUi::OnStart() {
  // An announcement received before the start has already filled the label.
  if (_updatedOnce) return;
  // A label in a scene without a keeper still shows the coin balance.
  UpdateCoinsUi(CurrencyManager::instance ? CurrencyManager::instance->_coinsPref : std::string(PrefsKeys::Coins));
}

void CurrencyUi::UpdateCoinsUi(const std::string& currency_name) {
  if (!_coinsText) return;
  _coinsText->SetText(std::to_string(engine::KeyValueStore::Instance().GetInt(currency_name, 0)));
  // Set only after a write, so a label without text does not count as updated.
  _updatedOnce = true;
}

