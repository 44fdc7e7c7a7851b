/*
 * Plays the reward pop-up and makes sure its amount is paid. Activation starts UnlockChest, which
 * waits until the end of the frame, picks the coin or experience card and hands over to a fill
 * sequence that counts up, calls Credit and then shows the OK button. Closing the box early
 * reaches Credit through OnDeactivate, and credited_ stops a second payment. A box shown through
 * Open has its debt stored in OwedCredit, so Credit settles that debt instead of adding the amount
 * itself.
 */
#include "game/economy/reward_box.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/core/saturating.h"
#include "game/economy/currency_manager.h"
#include "game/economy/owed_credit.h"

namespace {

void Show(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

void ShowText(engine::Text* t, bool shown) {
  if (t) t->object().SetActive(shown);
}

}  // namespace

// Each step is smaller than the distance that selects it, or equal to it at 1, so the counter
// lands on the total without overshooting. A total of 12 shows 0, 10, 11, 12.
int RewardBox::Step(int d) {
  if (d > 5000) return 1000;
  if (d > 2000) return 500;
  if (d > 1000) return 100;
  if (d > 500) return 50;
  if (d > 100) return 20;
  if (d > 10) return 10;
  return 1;
}

void RewardBox::OnActivate() {
  // The showing owes its amount from the moment the box opens, even if it is closed before it has read what
  // it gives.
  showing_ = true;
  credited_ = false;
  owed_type_ = mRewardType;
  type_read_ = false;
  owed_stored_ = false;
  StartSequence(UnlockChest());
}

void RewardBox::Open(RewardType type, int amount) {
  mRewardType = type;
  Cashtogive = amount;
  object().SetActive(true);
  if (type == RewardType::card) return;
  const std::string key(type == RewardType::coins ? std::string_view(PrefsKeys::Coins) : PrefsKeys::Xp);
  // The debt is committed before any counting, so a run that ends mid-show still has it in the
  // store. A negative amount is owed as 0.
  OwedCredit::Owe(OwedCredit::kRewardBox, OwedCredit{key, amount < 0 ? 0 : amount, true});
  // A box that cannot show (its panel is hidden) would never count: it pays at once.
  if (!object().active_in_hierarchy()) {
    OwedCredit::Settle(OwedCredit::kRewardBox);
    return;
  }
  // Set after SetActive because OnActivate clears the flag for each new showing; set earlier, it
  // would be lost and Credit would pay directly while the debt stayed in the store.
  owed_stored_ = true;
}

void RewardBox::OnDeactivate() {
  // The sequences stop with the box; a showing that has not paid yet pays now.
  if (showing_ && !credited_) Credit();
  showing_ = false;
}

engine::Sequence RewardBox::UnlockChest() {
  Show(OkBtn, false);
  Show(CharacterCard, false);
  Show(CoinsCard, false);
  // The opener sets the type and the amount in the same frame it shows the box.
  co_await engine::EndOfFrame();
  if (cardsFoundText) cardsFoundText->SetText("");
  switch (mRewardType) {
    case RewardType::coins: GiveCash(); break;
    case RewardType::xp: GiveXP(); break;
    case RewardType::card: break;
  }
}

void RewardBox::GiveCash() {
  Show(CoinsCard, true);
  owed_type_ = RewardType::coins;
  type_read_ = true;
  StartSequence(fillCoins());
}

void RewardBox::GiveXP() {
  Show(XpCard, true);
  owed_type_ = RewardType::xp;
  type_read_ = true;
  StartSequence(fillXp());
}

engine::Sequence RewardBox::Count() {
  ShowText(cardsFoundText, false);
  co_await engine::Wait(0.1f);
  ShowText(cardsFoundText, true);
  co_await engine::Wait(0.1f);
  const int total = Cashtogive < 0 ? 0 : Cashtogive;
  for (int k = 0; k <= total;) {
    if (cardsFoundText) cardsFoundText->SetText(std::to_string(k));
    // Leaves before another step is taken, since Step returns 1 even for a distance of 0. A total
    // of 0 shows a single "0".
    if (k == total) break;
    k += Step(total - k);
    co_await engine::Wait(0.01f);
  }
  co_await engine::Wait(0.01f);
}

engine::Sequence RewardBox::fillCoins() {
  co_await Count();
  Show(highlightCash, true);
  co_await engine::Wait(1.2f);
  if (highlightCash) {
    if (TotalCashText2) TotalCashText2->SetText("+" + std::to_string(Cashtogive));
    Show(highlightCash, false);
  }
  Credit();
  co_await engine::Wait(0.1f);
  Show(OkBtn, true);
}

engine::Sequence RewardBox::fillXp() {
  co_await Count();
  Credit();
  co_await engine::Wait(0.1f);
  Show(OkBtn, true);
}

void RewardBox::Credit() {
  if (credited_) return;
  // Marked before paying, so a deactivation set off by the payment itself cannot pay again.
  credited_ = true;
  // The box was closed before UnlockChest got past its first wait, so the type is taken from the
  // field as it stands now.
  if (!type_read_) owed_type_ = mRewardType;
  if (owed_type_ == RewardType::card) return;
  if (owed_stored_) {
    OwedCredit::Settle(OwedCredit::kRewardBox);
    return;
  }
  const int amount = Cashtogive < 0 ? 0 : Cashtogive;
  if (owed_type_ == RewardType::coins) {
    if (CurrencyManager::instance) {
      CurrencyManager::instance->AddCoins(amount);
    } else {
      engine::Log::Warning("a reward box paid with no coin keeper in the scene; nothing was added");
    }
    return;
  }
  auto& store = engine::KeyValueStore::Instance();
  // Experience has no keeper: it is added to the stored value, held at the integer limit, and
  // flushed here.
  store.SetInt(PrefsKeys::Xp, SaturatingAdd(store.GetInt(PrefsKeys::Xp, PrefsKeys::Fallback::Xp), amount));
  store.Flush();
}

void RewardBox::OK() {
  Rewarded = true;
  object().SetActive(false);
}
