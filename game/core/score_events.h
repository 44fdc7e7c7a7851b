#pragma once
// The end of a delivery as the rest of the match hears it: the finished ball's record for every scorer, and
// the closed set of score events for the umpire, keeper, bowler, effects and commentary. The scoring hub owns
// them (ScoreCardManager inherits this, so ScoreCardManager::OnHitEvent and ScoreEvents::OnHitEvent are one
// event). The ball, the keeper and the listeners include this thin header, so a delivery can be followed from
// the ball to the cards without the delivery and scoring including each other.
//
// Order at the end of a delivery: Onballfinished (every card credits the ball), AddScore (a four or a six),
// then one outcome raiser.
#include "engine/core/event.h"
#include "game/core/ball_data.h"
#include "game/core/cricket_event_type.h"

struct ScoreEvents {
  using OnMainEvent = engine::Event<cricketeventType, float>;
  using BallFinished = engine::Event<BallData&>;

  static inline OnMainEvent OnHitEvent;
  static inline BallFinished OnBallFinished;

  // value is the record's _ScoreToAdd before running runs: 6 or more is a six (carrying the distance), 4 or 5
  // a four; either is counted in this innings' stored tally. The store is flushed in every case.
  static void AddScore(int value, float _SixDistance);
  static void Miss();
  // NotOut instead when the delivery is a no-ball.
  static void Out();
  static void WideBall();
  static void NoBall();
  static void NotOut();
  static void Onballfinished(BallData& ball);
};
