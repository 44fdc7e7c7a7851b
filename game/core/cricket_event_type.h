#pragma once
// The closed set of score events the umpire, keeper, bowler, effects and commentary answer.
enum cricketeventType : int {
  Six = 0,
  Four = 1,
  Out = 2,
  NotOut = 3,
  NoBall = 4,
  WideBall = 5,
  Miss = 6,
  RunOut = 7,  // never raised: run-outs are reported as Out
  Fifty = 8,
  Century = 9,
  OneFifty = 10,
  DoubleCentury = 11,
};
