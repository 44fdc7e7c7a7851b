#pragma once
// The in-house promotion panel: one of the maker's other games, drawn at random, with a control that opens its
// page in the store. It shows at its first two openings in a run; from the third it closes itself at once.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/sprite.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

class CustomAd : public engine::Component {
 public:
  engine::SpriteRef AdSprite;
  std::string Title;
  std::string Link;  // the promoted game's store identifier
  std::string TagLine;
};

class CustomAdsPanel : public engine::Component {
 public:
  std::vector<CustomAd*> AllAds;
  int currentAd = 0;
  engine::Image* AdImage = nullptr;
  engine::Text* TitleText = nullptr;
  engine::Text* TagLineText = nullptr;
  engine::SceneObject* _mainPanel = nullptr;
  static inline int AdShown = 0;

  void OpenLink();
  void CloseAD();

 protected:
  void OnActivate() override;
};
