#pragma once
// The tournament's team choice: one side only, browsed round the whole registry with its figure, name, logo,
// strength bar, captain picture and colour. Choosing it starts a tournament with that team.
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

class TournamentTeamSelection : public engine::Component {
 public:
  engine::Image* _flag1 = nullptr;
  engine::Image* _powerBar1 = nullptr;
  engine::Text* _teamName1Text = nullptr;
  engine::Text* _team1Power = nullptr;
  CharacterStats* _captain = nullptr;
  int _t1ID = 0;
  engine::AudioSource* _ac = nullptr;
  engine::AudioClipPtr _changeSound;
  engine::Color _team1Color = engine::Color::White();
  engine::SpriteRef _team1CaptainImg;
  engine::Image* _Team1Captain = nullptr;
  std::vector<engine::Image*> _team1GlowImg;

  void NextT1();
  void PreviousT1();
  void SelectTeam();
  void UpdateCaptain(CharacterStats* figure, int team_id);
  void ChnageTeam1Details();
  void UpdateUI();

 protected:
  void OnStart() override;
};
