#pragma once
// The squad screen of the player's team (the app state's T1): the playing eleven and the substitutes, a swap
// of any player of the eleven but the wicket-keeper for a substitute, the captain's choice and renaming. The
// chosen eleven goes into the team record the match reads; names and the captain's slot are also stored.
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Image;
class InputField;
class ScrollList;
class SceneObject;
class Text;
}  // namespace engine
class PlayerDataBtnUi;
struct PlayerStats;
struct Team;

class SquadSelectionManager : public engine::Component {
 public:
  // A typed name is kept to this many characters: what a card row has room for.
  static constexpr int kMaxNameLength = 20;

  std::vector<PlayerDataBtnUi*> _playingXIBtns;
  std::vector<PlayerDataBtnUi*> _subtituteXIBtns;
  engine::SceneObject* PlayerDataBtn = nullptr;  // the row template, carrying a PlayerDataBtnUi
  engine::ScrollList* Playing11Container = nullptr;
  engine::ScrollList* SubstituteContainer = nullptr;
  engine::Text* _teamNameText = nullptr;
  engine::Image* _flag = nullptr;
  engine::InputField* _nameField = nullptr;
  engine::Text* SelPlayerRole = nullptr;
  engine::Text* BatStyle = nullptr;
  engine::Text* BallStyle = nullptr;
  engine::Text* BallSpeed = nullptr;
  engine::SceneObject* BallSpeedBox = nullptr;
  engine::SceneObject* MakeCaptainBtn = nullptr;
  int _selectedPlayer = 0;
  PlayerDataBtnUi* _selectedBtn = nullptr;
  int PlayerToChange = 0;
  std::string PlayerName;
  int CurrentCap = 0;

  void SelectPlayerBtn(PlayerDataBtnUi& btn);
  void ChnagePlayerBtn(PlayerDataBtnUi& btn);
  void Replace(PlayerDataBtnUi& sub);
  void MakeCaptainSeletdPlayer();
  void SaveName();
  void LoadName();
  void OnSquadNextBtn();
  void UpdateSelPlayerData();

  // What a typed name becomes: surrounding spaces go, an empty name keeps `current`, a long one is cut.
  static std::string CleanName(const std::string& typed, const std::string& current);

 protected:
  void OnActivate() override;

 private:
  Team* PlayerTeam() const;
  void SavePlayerNames(Team& team);
  void InitAllBtns(Team& team);
  void SaveCurrentCaptain(const Team& team);
  void ShowCurrentCapt(const Team& team);
  PlayerDataBtnUi* NewRow(engine::ScrollList* container);
  // The stored name of a squad member, or his current one where the stored one would leave a blank row.
  void LoadStoredName(const Team& team, PlayerStats& player) const;
};
