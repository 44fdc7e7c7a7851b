#pragma once
// The pre-match team presentation: the bowling side's line-up, a flash, then the batting side's figures, 19 s
// in all, after which the match controller is told the show is over.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class SceneObject;
}
class MatchManager;
class ShowPlayer;
class ShowTeam;

class LoadIntroPlayers : public engine::Component {
 public:
  std::vector<ShowPlayer*> IntroBatsman;  // the batting side's figures
  ShowTeam* BowlingTeam = nullptr;        // the bowling side's line-up
  MatchManager* matchManager = nullptr;
  engine::SceneObject* BatsManShow = nullptr;
  engine::SceneObject* BowlShow = nullptr;
  engine::SceneObject* IntroCams = nullptr;
  engine::SceneObject* BlinkPanel = nullptr;  // the flash covering each cut

  // Called by the match intro after the match-intro box.
  void TeamIntroShow();

 protected:
  void OnCreate() override;

 private:
  void FillLineUps();
  engine::Sequence TeamShowCo();
  engine::Sequence BlinkCo();
};
