#pragma once
// The pop-up that reveals a reward: a coin or experience card whose counter climbs to the amount in
// accelerating steps, then the amount is credited (coins to the coin keeper, experience to "Xp") and the OK
// button appears. Every activation replays the show and credits once more.
//
// Each showing credits exactly once: a box closed before its count has finished (its panel hidden, the menu
// left) credits the amount as it goes, so nothing shown as won is lost and nothing is paid twice.
#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class RewardBox : public engine::Component {
 public:
  enum class RewardType { xp = 0, coins = 1, card = 2 };

  RewardType mRewardType = RewardType::coins;
  engine::Text* cardsFoundText = nullptr;
  engine::SceneObject* CharacterCard = nullptr;
  engine::SceneObject* CoinsCard = nullptr;
  engine::SceneObject* XpCard = nullptr;
  engine::Text* TotalCashText2 = nullptr;
  engine::SceneObject* highlightCash = nullptr;
  int Cashtogive = 0;
  engine::SceneObject* OkBtn = nullptr;
  bool Rewarded = false;

  // Activates the box with what it gives and writes the debt in the opener's commit.
  void Open(RewardType type, int amount);
  void GiveCash();
  void GiveXP();
  void OK();

  // The counting step for a remaining distance d.
  static int Step(int d);
  // Whether the current showing has credited its amount.
  bool credited() const { return credited_; }

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  engine::Sequence UnlockChest();
  engine::Sequence fillCoins();
  engine::Sequence fillXp();
  engine::Sequence Count();
  void Credit();

  bool showing_ = false;  // a showing is under way and owes its credit
  bool credited_ = false;
  RewardType owed_type_ = RewardType::coins;
  bool type_read_ = false;  // the show has read mRewardType (after its first wait)
  bool owed_stored_ = false;  // this showing's amount is owed in the store
};
