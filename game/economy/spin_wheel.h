#pragma once
// The prize wheel. The prize is drawn first, by weighted lottery over the prize list; the wheel then turns for
// a few seconds along one of its easing curves and stops exactly on the drawn segment, and the prize is paid
// into the coins or into its own stored key. Segment i of the artwork sits at anglePerItem x i, so a wheel
// turned by that angle (about the screen axis, counter-clockwise) shows segment i under the fixed pointer.
//
// The drawn prize is owed (owed_credit.h) from the frame the spin starts, in the same commit as its stake, and
// paid when the wheel stops; a wheel hidden while it turns stops on its prize and pays at once.
#include <vector>

#include "engine/anim/ease.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "game/economy/economy_data.h"

namespace engine {
class AudioSource;
class Image;
class SceneObject;
class Text;
}  // namespace engine

class SpinWheel : public engine::Component {
 public:
  static constexpr int kSpinPrice = 100;

  std::vector<RG_Reward> prize;
  std::vector<engine::Ease> animationCurves;
  bool spinning = false;
  float anglePerItem = 0.0f;
  int randomTime = 0;
  int itemNumber = 0;
  std::vector<engine::Image*> _rewardSprites;
  std::vector<engine::Text*> _rewardTexts;
  engine::SceneObject* rewardPanel = nullptr;
  engine::Image* rewardPanelsprite = nullptr;
  engine::Text* rewardPaneltext = nullptr;
  engine::AudioSource* _As = nullptr;
  std::vector<int> _probabilityList;
  // Shown when a paid spin is refused, so the press is answered with why.
  engine::SceneObject* notEnoughCoins = nullptr;

  void InitializeWheel();
  void initProbaility();
  // paid = 1 charges kSpinPrice coins first. Ignored while the wheel turns; a paid spin the balance cannot
  // cover is refused with nothing taken.
  void Spin(int paid);
  int GetRewardNumber();
  engine::Sequence SpinTheWheel(float time, float maxAngle);
  void GiveReward();

  // The wheel's angle in degrees, as its object is turned.
  float Angle() const;
  // The curve the current or last spin follows.
  int curve_index() const { return curve_index_; }

 protected:
  void OnCreate() override;
  void OnDeactivate() override;

 private:
  void SetAngle(float degrees);
  int curve_index_ = 0;
  float final_angle_ = 0.0f;
};

// The fixed pointer: ticks whenever a marker on the turning rim passes under it.
class SpinWheelArrow : public engine::Component {
 public:
  static constexpr const char* kMarkerTag = "SpinSound";
  engine::AudioSource* _As = nullptr;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
