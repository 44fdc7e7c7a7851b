#include "game/economy/spin_wheel.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/text.h"
#include "game/economy/currency_manager.h"
#include "game/economy/owed_credit.h"

namespace {

// With addValue the amount leads, so a value of 50 reads "50 " and then the name; otherwise
// without_amount goes in front.
std::string PrizeLabel(const RG_Reward& p, const char* without_amount) {
  return (p.addValue ? std::to_string(p.value) + " " : std::string(without_amount)) + p._name;
}

// What a prize pays: coins are always added; another balance is added to or set, as the prize says.
OwedCredit PrizeCredit(const RG_Reward& p) {
  const bool coins = CurrencyManager::instance && p.prefsValue == CurrencyManager::instance->_coinsPref;
  return OwedCredit{p.prefsValue, p.value, p.addValue || coins};
}

void PlayOn(engine::AudioSource* source) {
  if (source && source->clip()) source->PlayOneShot(source->clip());
}

}  // namespace

void SpinWheel::OnCreate() {
  InitializeWheel();
  spinning = false;
  // Whole degrees, as the artwork is laid out: 45 for eight prizes, 51 for seven.
  anglePerItem = prize.empty() ? 0.0f : static_cast<float>(360 / static_cast<int>(prize.size()));
  initProbaility();
}

void SpinWheel::InitializeWheel() {
  for (std::size_t i = 0; i < prize.size(); ++i) {
    if (i < _rewardSprites.size() && _rewardSprites[i]) {
      _rewardSprites[i]->set_sprite(engine::SpriteLibrary::Get(prize[i]._sp));
    }
    if (i < _rewardTexts.size() && _rewardTexts[i]) _rewardTexts[i]->SetText(PrizeLabel(prize[i], " "));
  }
}

// Each index is entered priority times, so priorities 1, 0 and 3 give {0, 2, 2, 2}: the third
// prize comes up three times in four, the second never.
void SpinWheel::initProbaility() {
  _probabilityList.clear();
  for (std::size_t i = 0; i < prize.size(); ++i) {
    for (int k = 0; k < prize[i].priority; ++k) _probabilityList.push_back(static_cast<int>(i));
  }
}

int SpinWheel::GetRewardNumber() {
  if (_probabilityList.empty()) return 0;
  const int at = engine::Random::Global().Range(0, static_cast<int>(_probabilityList.size()));
  const int number = _probabilityList[static_cast<std::size_t>(at)];
  engine::Log::Debug("Number: " + std::to_string(number));
  return number;
}

float SpinWheel::Angle() const { return transform().local_euler_angles().z; }

void SpinWheel::SetAngle(float degrees) { transform().set_local_euler_angles({0.0f, 0.0f, degrees}); }

void SpinWheel::Spin(int paid) {
  if (spinning || prize.empty()) return;
  if (paid == 1) {
    // The stake is checked before the wheel moves: a spin the balance cannot pay for does not happen.
    CurrencyManager* coins = CurrencyManager::instance;
    if (!coins || coins->GetCoins() < kSpinPrice) {
      engine::Log::Debug("'dont have enough coins");
      if (notEnoughCoins) notEnoughCoins->SetActive(true);
      return;
    }
    coins->SubtractCurrency(coins->_coinsPref, kSpinPrice);
  }
  randomTime = engine::Random::Global().RangeInclusive(3, 8);
  itemNumber = GetRewardNumber();
  // The prize is owed from the moment it is drawn, in the same commit as the stake or the used free spin.
  OwedCredit::Owe(OwedCredit::kSpin, PrizeCredit(prize[static_cast<std::size_t>(itemNumber)]));
  spinning = true;  // at once, so a second press in the same frame finds the wheel busy
  final_angle_ = anglePerItem * static_cast<float>(itemNumber) + static_cast<float>(randomTime) * 360.0f;
  StartSequence(SpinTheWheel(static_cast<float>(randomTime) * 1.5f, final_angle_));
}

engine::Sequence SpinWheel::SpinTheWheel(float time, float maxAngle) {
  spinning = true;
  float timer = 0.0f;
  const float start = Angle();
  const float turn = maxAngle - start;
  curve_index_ = animationCurves.empty() ? -1
                                         : engine::Random::Global().Range(0, static_cast<int>(animationCurves.size()));
  engine::Log::Debug("Animation Curve No. : " + std::to_string(curve_index_));
  const auto curve = [this](float t) {
    return curve_index_ < 0 ? t : engine::ApplyEase(animationCurves[static_cast<std::size_t>(curve_index_)], t);
  };
  while (timer < time) {
    SetAngle(start + turn * curve(timer / time));
    co_await engine::NextFrame();
    timer += world().time().delta_time;
  }
  SetAngle(maxAngle);
  spinning = false;
  GiveReward();
}

void SpinWheel::OnDeactivate() {
  // The turn stops with the panel; the wheel comes to rest on its prize and pays it now, instead of staying
  // busy for good with the prize unpaid.
  if (!spinning) return;
  SetAngle(final_angle_);
  spinning = false;
  GiveReward();
}

void SpinWheel::GiveReward() {
  if (itemNumber < 0 || static_cast<std::size_t>(itemNumber) >= prize.size()) return;
  const RG_Reward& p = prize[static_cast<std::size_t>(itemNumber)];
  if (rewardPanelsprite) rewardPanelsprite->set_sprite(engine::SpriteLibrary::Get(p._sp));
  if (rewardPaneltext) rewardPaneltext->SetText(PrizeLabel(p, ""));
  if (rewardPanel) rewardPanel->SetActive(true);
  PlayOn(_As);
  CurrencyManager* coins = CurrencyManager::instance;
  auto& store = engine::KeyValueStore::Instance();
  // What the spin owed since it was drawn, paid and cleared in one commit. A spin started without the debt
  // written (by a caller that bypassed Spin) pays its prize the same way.
  if (!OwedCredit::IsOwed(OwedCredit::kSpin)) OwedCredit::Owe(OwedCredit::kSpin, PrizeCredit(p));
  OwedCredit::Settle(OwedCredit::kSpin);
  const int paid_to = coins && p.prefsValue == coins->_coinsPref ? coins->GetCoins() : store.GetInt(p.prefsValue, 0);
  engine::Log::Debug("Prize " + p.prefsValue + " : " + std::to_string(paid_to));
}

void SpinWheelArrow::OnTriggerEnter(engine::Collider& other) {
  if (other.tag() == kMarkerTag) PlayOn(_As);
}
