#pragma once
// One item of the current over's ball strip: a short symbol for what happened on that ball, in a ring.
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/ui/sprite.h"
#include "game/core/ball_data.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class BallImg : public engine::Component {
 public:
  engine::Ref<engine::Text> CurrentBallTxt;
  engine::Ref<engine::Image> BorderImg;
  engine::SpriteRef Filled;
  engine::SpriteRef Unfilled;
  engine::Color BlueColor{0.0f, 0.45f, 1.0f, 1.0f};

  // Called once, as the item is made, with the record as it stands when the ball is handed to scoring (its
  // _ScoreToAdd still without the runs run).
  void UpdateUI(const BallData& _balldata);

 protected:
};
