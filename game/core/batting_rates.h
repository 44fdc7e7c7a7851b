#pragma once
// The two run rates the computer batsman reads when it picks a shot: the rate of the over so far and the rate
// the chase requires. The scoring hub owns them (ScoreCardManager inherits this, so ScoreCardManager::AiRate
// and BattingRates::AiRate are one value); the batting controls include this thin header instead of the
// scorers, which sit above them.
struct BattingRates {
  static inline float AiRate = 0.0f;
  // 20 until a chase sets it (and again after each innings).
  static inline float RequiredRate = 20.0f;

  static void ResetStatics() {
    AiRate = 0.0f;
    RequiredRate = 20.0f;
  }
};
