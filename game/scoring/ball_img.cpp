/*
 * Reduces one ball's record to a short text and a border state, testing from the no-ball down to
 * plain runs so that a single branch decides both.
 */
#include "game/scoring/ball_img.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
}  // namespace


void BallImg::UpdateUI(const BallData& d) {
  std::string symbol;
  const auto unfilled = [this] {
    if (BorderImg) BorderImg->set_sprite(Unfilled);
  };
  const auto ring = [this](const engine::Color& color) {
    if (BorderImg) BorderImg->set_color(color);
  };
  // Tested before the wickets, so a no-ball with a run-out still shows its runs and NB; a boundary
  // with _ScoreToAdd at 5 prints 4.
  if (d._noBall) {
    unfilled();
    symbol = std::to_string(d._ScoreToAdd - (d.hitbyBoundry ? 1 : 0)) + "  NB";
  } else if (d.hitByWicket || d.ballcaught) {
    ring(kRed);
    symbol = "W";
  } else if (d.LegBeforeWicket) {
    ring(kRed);
    symbol = "LBW";
  } else if (d._wideball && !d.hitbyBat) {
    ring(BlueColor);
    symbol = "WD";
  } else if (d.runOut) {
    ring(kRed);
    symbol = "W";
  } else if (d.hitbyBoundry && (d._ScoreToAdd == 4 || d._ScoreToAdd == 6)) {
    ring(BlueColor);
    symbol = std::to_string(d._ScoreToAdd);
  } else if (d.runningScore >= 1 && d._ScoreToAdd <= 3) {
    // With runningScore 2 and _ScoreToAdd 0 the text is 2.
    unfilled();
    symbol = std::to_string(d.runningScore);
  } else {
    unfilled();
    symbol = std::to_string(d._ScoreToAdd);
  }
  if (CurrentBallTxt) CurrentBallTxt->SetText(std::move(symbol));
}
