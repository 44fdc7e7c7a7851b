/*
 * Shows one calendar entry's texts, badges and outline. UpdateInfo() compares the entry's
 * zero-based id with the day on offer and picks one of three states, each of which sets all three
 * badges, so none lingers from before.
 */
#include "game/economy/daily_reward.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

void DailyReward::OnStart() {
  if (dayText) dayText->SetText(std::to_string(id + 1));
  if (rewardText) rewardText->SetText("+" + std::to_string(rewardCount));
  if (avatarImg && spCash) avatarImg->set_sprite(spCash);
}

void DailyReward::SetOutline(const engine::Color& colour, glm::vec2 offset) {
  outline_color_ = colour;
  outline_offset_ = offset;
  // Colour and offset are remembered even without a frame image, so the getters still answer.
  if (!outline) return;
  outline->set_color(colour);
  if (auto* rect = outline->object().GetComponent<engine::RectTransform>()) rect->set_anchored_position(offset);
}

void DailyReward::Badges(bool locked, bool claimable, bool claimed) {
  if (xlock) xlock->SetActive(locked);
  if (hint) hint->SetActive(claimable);
  if (tickmark) tickmark->SetActive(claimed);
}

void DailyReward::UpdateInfo(int availableReward) {
  // Only Available() sets its own outline, so the plain one is restored first; otherwise a
  // highlight would outlive its day.
  SetOutline(engine::Color::White(), {-2.0f, -2.0f});
  // With 3 on offer, ids 0 to 2 are claimed, 3 is claimable and 4 to 6 are locked.
  if (id == availableReward) {
    Available();
  } else if (id < availableReward) {
    Claimed();
  } else {
    Locked();
  }
}

void DailyReward::Available() {
  SetOutline(engine::Color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}, {-3.0f, -3.0f});
  Badges(false, true, false);
}

void DailyReward::Claimed() { Badges(false, false, true); }

void DailyReward::Locked() { Badges(true, false, false); }
