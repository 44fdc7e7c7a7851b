#pragma once
// The challenge list: one button per challenge, unlocked one after another as they are won, each showing its
// goal and prize; picking one copies it into the app state and shows the next control.
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "game/menus/challenge_table.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

class Challenge : public engine::Component {
 public:
  int id = 0;
  engine::Ref<engine::Text> TitleText;
  engine::Ref<engine::Text> PrizeText;
  engine::Ref<engine::Text> ChallengeText;
  engine::Ref<engine::SceneObject> xLock;
  engine::Ref<engine::SceneObject> xOpen;
  engine::Ref<engine::SceneObject> xCompleted;
  bool locked = true;
  const Challenges* _challenges = nullptr;

  void SelectChallenge() const;
  // Lock, badges and texts from the stored progress; the list runs it when it first shows the button.
  void Refresh();

  // "Score 30 Runs in 3 overs"; empty for a goal outside the table.
  static std::string GoalText(challengeType kind, int target, int overs);

 protected:
};

class ChallengeSelection : public engine::Component {
 public:
  std::vector<Challenge*> challengBtns;
  std::vector<engine::Image*> challengBtnsBorders;
  engine::SceneObject* _nextBtn = nullptr;
  engine::Color _hilightedColor{0.0f, 1.0f, 0.0f, 1.0f};

  void PickChallenge(int id);

 protected:
  void OnActivate() override;

 private:
  bool shown_once_ = false;
};
