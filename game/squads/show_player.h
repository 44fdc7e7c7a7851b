#pragma once
// One posed player figure with his team's details: the toss captains, the innings summary, the end of the
// match, the intro line-ups and the walking batsman. Callers set the team, the player, the outfit and the pose,
// then call UpdateCaptain().
#include "engine/core/component.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine
class CharacterStats;

class ShowPlayer : public engine::Component {
 public:
  enum class playerType : int { batsman = 0, bowler = 1 };

  engine::Ref<engine::Image> _flag;
  engine::Ref<engine::Text> _teamNameText;
  engine::Ref<CharacterStats> _captain;  // the figure
  int _t1ID = 0;                       // team id
  int _playerID = 0;                   // slot in that team's eleven
  playerType _type = playerType::batsman;
  int _animationID = 0;  // pose
  engine::Ref<engine::Animator> _anim;
  engine::Ref<engine::Text> _playerName;
  engine::Ref<engine::Image> _playerType;  // role icon
  engine::Ref<engine::Image> CptainImg;

  // Outfit, pose, player and labels. A team id outside the registry or a slot outside the eleven leaves the
  // figure as it was (with a log line) rather than showing somebody else.
  void UpdateCaptain();

 protected:
  void OnActivate() override;

 private:
  void SetPose() const;
};
