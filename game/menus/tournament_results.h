#pragma once
// The tournament's result: the player's team, its captain, and whether it won the final.
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/ui/sprite.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine
class CharacterStats;

class TournamentResults : public engine::Component {
 public:
  engine::SceneObject* _win = nullptr;
  engine::SceneObject* _lose = nullptr;
  CharacterStats* _captain = nullptr;
  engine::Text* _TeamNametext = nullptr;
  engine::Image* _flag = nullptr;
  engine::Image* _teamCaptainImg = nullptr;
  engine::SpriteRef _team1CaptainImg;
  std::vector<engine::Image*> _team1GlowImg;
  engine::Color _team1Color = engine::Color::White();

 protected:
  void OnActivate() override;
};
