#pragma once
// Dresses a player model from a player record and that player's team: face, body, skin tone and shirt number
// from the player, uniform and kit from the team, and the name label and role icon when the model has them.
// Models are re-dressed at every new ball, because the cards swap the records of the on-field models as
// batsmen and bowlers change.
//
// The renderer draws each part from its material list; headless, the list is the record of what the model
// wears, which is what tests and the team views look at.
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/material.h"
#include "game/core/player_enums.h"
#include "game/core/team.h"

namespace engine {
class Image;
class MeshRenderer;
class SceneObject;
class Text;
}  // namespace engine

// One mesh of a player model: the object that shows or hides it, and the materials it is drawn with.
struct ModelPart {
  engine::Ref<engine::SceneObject> object;
  std::vector<engine::Material> materials = std::vector<engine::Material>(1);
  // What draws the part, when the scene gives it a look (a part may cover several joints: the trousers, both
  // legs); they are shown the materials at every dressing and follow SetShown.
  std::vector<engine::Ref<engine::MeshRenderer>> renderers;
  // What draws the part's overlay (the face mask, the shirt number) on its own: shown the overlay's material (1)
  // alone, and only while the part has one, so a player without costs no drawing for it.
  std::vector<engine::Ref<engine::MeshRenderer>> overlay_renderers;

  void SetShown(bool shown) const;
  // Parts without an object count as hidden: there is nothing to see.
  bool shown() const;
  engine::Material& material(std::size_t i);
};

class CharacterStats : public engine::Component {
 public:
  PlayerRef _playerStats;

  ModelPart mBat, mBody, mFace, mGlasses, mGloves, mGloves1, mHands, mHelmet, mPads, mPants, mShirts, mShoes;
  engine::Ref<engine::Text> _playerName;   // optional
  engine::Ref<engine::Image> _playerType;  // optional

  // Dresses the model from _playerStats; without a record nothing changes.
  void ApplyPhyisque();
  // Hands every part's materials to what draws it.
  void ShowDress();
  // Skin colour of the registry for the type; DarkBrown's for anything outside the table.
  engine::Color GetColor(SkinType skin) const;
  // Turns the shirt number so that it reads the right way round as a view draws it: a model whose number must be
  // turned (`numberTurned`) gets the number at offset (1.1, 0) and scale (-1, 1), any other at (0, 0) and (1, 1).
  // A shirt without its number slot is left alone.
  void changeBack();
  // Whether the model's animated body (the object of its animator, on the model or the first below it) is
  // mirrored now, by a negative x scale (a left-hander).
  bool mirrored() const;
  // Whether the number must be turned to read the right way round: the patch's u runs from the right of the back
  // to its left as a view draws it (the screen's right being the camera's right), so an unmirrored model's number
  // is turned and a mirrored one's reads as painted.
  bool numberTurned() const;

  // The team whose uniform and kit the model wore at the last dressing, -1 before the first.
  int dressed_team() const { return dressed_team_; }

 protected:
  void OnStart() override;
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  engine::Subscription new_ball_;
  int dressed_team_ = -1;
  int warned_team_ = std::numeric_limits<int>::min();  // the stale team id last reported
};
