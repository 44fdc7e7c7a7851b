#pragma once
// The striker's batting hand as the bowling side needs it: the computer bowler picks his line from it. The
// batsman on strike owns the value (BatsmanController inherits this and writes it whenever he takes strike),
// so the delivery reads it without including the batting side.
struct StrikerState {
  static inline bool _strikerRightHanded = true;

  static void ResetStatics() { _strikerRightHanded = true; }
};
