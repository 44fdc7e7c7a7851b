#pragma once
// One row of the squad screen: a player of the eleven (with the control that starts a change) or a substitute
// (with the control that brings him in). The screen clones a template row for every player each time it opens.
#include "engine/core/component.h"
#include "game/core/team.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine
class SquadSelectionManager;

class PlayerDataBtnUi : public engine::Component {
 public:
  engine::Ref<engine::Text> _indexNumText;
  engine::Ref<engine::Text> _playerName;
  engine::Ref<engine::Image> _playerRole;
  bool IsPlaying = false;
  int indexId = 0;  // slot in the eleven, or position among the substitutes
  PlayerRef _player;
  engine::Ref<engine::SceneObject> ChangeBtn;
  engine::Ref<engine::SceneObject> ReplaceBtn;
  SquadSelectionManager* _SSM = nullptr;
  engine::Ref<engine::Button> PlayerBtn;
  engine::Ref<engine::SceneObject> CaptainImg;

  void UpdateUI();
  void TurnOnBtnEffect();
  void TurnOffBtnEffect();
  void OnSelect();
  void ChangeBtnFun();
  void ReplaceBtnFun();

  // Connects the row's three controls to the operations above; the screen calls it once per new row.
  void Connect();

 protected:
};
