#pragma once
// One day of the seven-day gift calendar: its day number and coins, and which of its three badges shows
// (locked, claimable, claimed).
#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/ui/sprite.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

class DailyReward : public engine::Component {
 public:
  enum class RewardType { cash = 0 };

  engine::Text* rewardText = nullptr;
  engine::Text* dayText = nullptr;
  engine::Image* avatarImg = nullptr;
  int rewardId = 0;
  int rewardCount = 0;
  int id = 0;
  engine::SceneObject* xlock = nullptr;
  engine::SceneObject* hint = nullptr;
  engine::SceneObject* tickmark = nullptr;
  engine::SpriteRef sp;
  engine::SpriteRef spCash;
  RewardType _rewardtype = RewardType::cash;
  // The entry's outline: a frame drawn behind it, moved by the outline's offset.
  engine::Image* outline = nullptr;

  void UpdateInfo(int availableReward);
  void Available();
  void Claimed();
  void Locked();

  const engine::Color& outline_color() const { return outline_color_; }
  glm::vec2 outline_offset() const { return outline_offset_; }

 protected:
  void OnStart() override;

 private:
  void SetOutline(const engine::Color& colour, glm::vec2 offset);
  void Badges(bool locked, bool claimable, bool claimed);

  engine::Color outline_color_ = engine::Color::White();
  glm::vec2 outline_offset_{-2.0f, -2.0f};
};
