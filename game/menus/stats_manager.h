#pragma once
// The career statistics panel, refreshed each time it is shown: matches won and lost with the win rate, fours,
// sixes, wickets, runs, the highest innings, the overs played, and the experience points the wheel and the
// reward box have paid into "Xp".
#include <string>

#include "engine/core/component.h"

namespace engine {
class Text;
}

class StatsManager : public engine::Component {
 public:
  engine::Text* mWonText = nullptr;
  engine::Text* mLostText = nullptr;
  engine::Text* mWinRateText = nullptr;
  engine::Text* mFoursText = nullptr;
  engine::Text* mSixesText = nullptr;
  engine::Text* mWicketsText = nullptr;
  engine::Text* mTotalScoreText = nullptr;
  engine::Text* mHighestScoreText = nullptr;
  engine::Text* mOversPlayedText = nullptr;
  engine::Text* XpText = nullptr;

  void UpdateUI();

  // A float as the panel prints it: whole numbers without a decimal part, others with up to 7 significant digits.
  static std::string FloatText(float value);
  // "7.3" for 45 balls.
  static std::string OversText(int balls);

 protected:
  void OnActivate() override { UpdateUI(); }
};
