#pragma once
// A label showing a balance. While shown it follows the keeper's announcements; a change made while it is
// hidden shows up at the next change, or at its first start if it has never shown anything.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/text.h"

class CurrencyUi : public engine::Component {
 public:
  CurrencyUi() = default;
  // A copy is a fresh label on the copy's text: it has shown nothing yet.
  CurrencyUi(const CurrencyUi& other) : Component(other), _coinsText(other._coinsText) {}

  engine::Ref<engine::Text> _coinsText;
  bool _updatedOnce = false;

  // Shows the stored integer under the given balance key.
  void UpdateCoinsUi(const std::string& currency_name);

 protected:
  void OnActivate() override;
  void OnStart() override;
  void OnDeactivate() override;

 private:
  engine::Subscription coins_changed_;
};
