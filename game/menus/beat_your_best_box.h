#pragma once
// The running "BEAT YOUR BEST" total against the stored best, shown during that mode's innings. The
// new-best marker appears as soon as the running total is strictly above the best.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "game/core/ball_data.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class BeatYourBestBox : public engine::Component {
 public:
  engine::Text* _BeatyourBestScore = nullptr;
  engine::Text* _BeatyourBestHighest = nullptr;
  engine::SceneObject* _oldScore = nullptr;
  engine::SceneObject* _newSocre = nullptr;

  // On every finished ball; the record itself is not used. The figures are read 0.2 s later, once the cards
  // have stored the new total.
  void UpdateUI(BallData& ball);

 protected:
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  void Refresh();
  engine::Subscription ball_finished_;
};
