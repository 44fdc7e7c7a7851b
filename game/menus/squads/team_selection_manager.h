#pragma once
// The panel for choosing the two teams of a match: the player's side and the computer's, each browsed through
// the registry with its figure, name, logo, strength bar, captain picture and colour. The two sides never show
// the same team. Confirming writes both ids into the app state.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/ui/sprite.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine
class CharacterStats;

class TeamSelectionManager : public engine::Component {
 public:
  engine::Image* _flag1 = nullptr;
  engine::Image* _flag2 = nullptr;
  engine::Image* _powerBar1 = nullptr;
  engine::Image* _powerBar2 = nullptr;
  engine::Text* _teamName1Text = nullptr;
  engine::Text* _teamName2Text = nullptr;
  engine::Text* _team1Power = nullptr;
  engine::Text* _team2Power = nullptr;
  CharacterStats* _captain1 = nullptr;
  CharacterStats* _captain2 = nullptr;
  int _t1ID = 0;
  int _t2ID = 1;
  engine::AudioSource* _ac = nullptr;
  engine::AudioClipPtr _changeSound;
  engine::Color _team1Color = engine::Color::White();
  engine::Color _team2Color = engine::Color::White();
  engine::SpriteRef _team1CaptainImg;
  engine::SpriteRef _team2CaptainImg;
  engine::Image* _Team1Captain = nullptr;
  engine::Image* _Team2Captain = nullptr;
  std::vector<engine::Image*> _team1GlowImg;
  std::vector<engine::Image*> _team2GlowImg;

  void NextT1();
  void PreviousT1();
  void NextT2();
  void PreviousT2();
  void StartGame();
  void UpdateCaptain(CharacterStats* figure, int team_id);
  void ChnageTeam1Details();
  void ChnageTeam2Details();
  void UpdateUI();

 protected:
  void OnStart() override;

 private:
  // The next id from `from` in `step` (+1 or -1), wrapping round the registry and skipping `other`.
  static int Browse(int from, int step, int other);
  static int TeamCount();
  void ChangeDetails(int team_id, engine::Color& color, engine::SpriteRef& captain_sprite, engine::Image* captain,
                     const std::vector<engine::Image*>& glow) const;
};
