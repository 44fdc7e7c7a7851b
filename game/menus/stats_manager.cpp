/*
 * Turns the stored career figures into the panel's texts. UpdateUI reads each one through Figure,
 * which keeps it from 0 up to the largest int, works out the win rate from two of them, and skips
 * labels that are not set.
 */
#include "game/menus/stats_manager.h"

#include <cstdio>
#include <limits>

#include "engine/ui/text.h"
#include "game/core/prefs_keys.h"
#include "game/squads/stored_reading.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();

// A career figure only ever grows from 0: a negative one is read as 0.
int Figure(std::string_view key, int fallback) { return StoredReading::IntInRange(key, fallback, 0, kMax); }

void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}

}  // namespace

std::string StatsManager::FloatText(float value) {
  char buffer[48];
  // Seven significant digits suit a float: 2 wins and 1 loss give 66.66667, while 75 prints as
  // "75".
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

std::string StatsManager::OversText(int balls) {
  // A negative count would put a minus sign on both parts of the text.
  if (balls < 0) balls = 0;
  return std::to_string(balls / 6) + "." + std::to_string(balls % 6);
}

void StatsManager::UpdateUI() {
  const float won = static_cast<float>(Figure(PrefsKeys::mWon, PrefsKeys::Fallback::mWon));
  const float lost = static_cast<float>(Figure(PrefsKeys::mLost, PrefsKeys::Fallback::mLost));
  // Asking for at least one win also avoids 0 / 0 before the first match; 3 won and 1 lost give
  // 75.
  const float rate = won >= 1.0f ? won / (lost + won) * 100.0f : 0.0f;
  SetText(mWonText, FloatText(won));
  SetText(mLostText, FloatText(lost));
  SetText(mWinRateText, FloatText(rate) + "%");
  SetText(mFoursText, std::to_string(Figure(PrefsKeys::mFours, PrefsKeys::Fallback::mFours)));
  SetText(mSixesText, std::to_string(Figure(PrefsKeys::mSixes, PrefsKeys::Fallback::mSixes)));
  SetText(mWicketsText, std::to_string(Figure(PrefsKeys::mWickets, PrefsKeys::Fallback::mWickets)));
  SetText(mTotalScoreText, std::to_string(Figure(PrefsKeys::mTotalScore, PrefsKeys::Fallback::mTotalScore)));
  SetText(mHighestScoreText, std::to_string(Figure(PrefsKeys::mHighest, PrefsKeys::Fallback::mHighest)));
  SetText(mOversPlayedText, OversText(Figure(PrefsKeys::mBallsPlayed, PrefsKeys::Fallback::mBallsPlayed)));
  SetText(XpText, std::to_string(Figure(PrefsKeys::Xp, PrefsKeys::Fallback::Xp)));
}
