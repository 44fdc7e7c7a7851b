#pragma once
// The white flash over a cut in the team show: each time its panel is shown it brightens to full in `rise_seconds`,
// so the cut happens under pure white, then fades out over `fade_seconds`, the next picture coming up through it.
// It fades the panel's canvas group; a panel without one shows plain.
#include "engine/core/component.h"

class FlashPanel : public engine::Component {
 public:
  float rise_seconds = 0.5f;
  float fade_seconds = 1.5f;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
};
