/*
 * Each activation either closes the panel or draws one promotion and fills whichever widgets are
 * set; the drawn index is kept for OpenLink().
 */
#include "game/economy/custom_ads_panel.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/platform_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void CustomAdsPanel::OnActivate() {
  // The count is static, so all panels share it: it passes at 0 and 1 and closes from 2 on.
  if (AdShown > 1 || AllAds.empty()) {
    CloseAD();
    return;
  }
  ++AdShown;
  currentAd = engine::Random::Global().Range(0, static_cast<int>(AllAds.size()));
  const CustomAd* ad = AllAds[static_cast<std::size_t>(currentAd)];
  if (!ad) return;
  if (AdImage) AdImage->set_sprite(ad->AdSprite);
  if (TitleText) TitleText->SetText(ad->Title);
  if (TagLineText) TagLineText->SetText(ad->TagLine);
}

void CustomAdsPanel::OpenLink() {
  // The index starts at 0, which an empty list does not have.
  if (currentAd < 0 || currentAd >= static_cast<int>(AllAds.size()) || !AllAds[static_cast<std::size_t>(currentAd)]) {
    return;
  }
  world().GetSystem<engine::PlatformSystem>().OpenStorePage(AllAds[static_cast<std::size_t>(currentAd)]->Link);
}

void CustomAdsPanel::CloseAD() {
  if (_mainPanel) _mainPanel->SetActive(false);
}
