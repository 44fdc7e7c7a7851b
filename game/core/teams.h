#pragma once
// The team registry: every team of the game, the role icons and the skin colours. One registry lives for the
// whole run. It is a scene component so that the first scene can carry it; when that scene is entered again
// its new copy finds the registry already there and removes itself, so squad changes made during the run stay.
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/ui/sprite.h"
#include "game/core/player_enums.h"
#include "game/core/team.h"

class Teams : public engine::Component {
 public:
  static constexpr int kSkinColorCount = 5;

  // Role icons named "icon/bat", "icon/ball", "icon/wicket", "icon/allrounder" and neutral skin colours, so a
  // registry is usable before its data is loaded.
  Teams();

  std::vector<Team> _teams;  // index = team id
  engine::SpriteRef _batIcon;
  engine::SpriteRef _ballIcon;
  engine::SpriteRef _wicketIcon;
  engine::SpriteRef _allrounderIcon;
  static Teams* instance;
  std::vector<engine::Color> _bodycolor;  // by SkinType value

  // Bowler: ball, Batsman: bat, WicketKeeper: wicket, anything else: all-rounder.
  const engine::SpriteRef& RoleIcon(playerRole role) const;
  // Skin colour by type; DarkBrown's entry for anything outside the table (and white if there are no colours).
  engine::Color BodyColor(SkinType skin) const;
  // The team with this id, or null when the id is not in the registry (a stale stored id).
  Team* FindTeam(int team_id);
  const Team* FindTeam(int team_id) const;
  // The one rule for a team id the registry does not hold (a stale stored id, or no registry at all): a
  // plain team that keeps the asked id, so the cards, the sheets and the match controller all show the same
  // stand-in and still tell the two sides apart. Logged as an error.
  static Team TeamOrStandIn(int team_id);
  // At start-up: every team whose eleven was chosen in an earlier run ("TeamXI" + team + slot for all eleven
  // slots, eleven different players of its squad) plays that eleven again, so a squad change outlives the run
  // and the stored captain's slot holds the player it was chosen for. An incomplete or damaged choice keeps the
  // authored eleven, with a log line.
  void ReadStoredElevens();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
