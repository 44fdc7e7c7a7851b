#pragma once
// The pre-match team presentation: the bowling side's line-up, a flash, then the batting side's figures, 19 s
// in all, after which the match controller is told the show is over.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace engine {
class SceneObject;
}
class ShowPlayer;
class ShowTeam;

// The match's side of the team show. The match controller implements it; the show only holds it, since
// presentation sits below the match in the build.
class TeamShowHost {
 public:
  // Whether the player's team bats first: its figures are the batsmen of the show.
  virtual bool PlayerBatsFirst() const = 0;
  // The show has run to its end (or was skipped).
  virtual void TeamShowOver() = 0;

 protected:
  ~TeamShowHost() = default;
};

class LoadIntroPlayers : public engine::Component {
 public:
  std::vector<ShowPlayer*> IntroBatsman;  // the batting side's figures
  ShowTeam* BowlingTeam = nullptr;        // the bowling side's line-up
  TeamShowHost* matchManager = nullptr;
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
