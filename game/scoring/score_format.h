#pragma once
// Number formats the cards and score panels print.
#include <string>

namespace score_format {

// One decimal ("F1"): 133.3. A midpoint rounds up, as scorers round: 1 run off 16 balls is 6.3.
std::string Fixed1(double value);
// Two decimals ("F2"): 21.23; 17 runs in 8 overs is 2.13.
std::string Fixed2(double value);
// A 32-bit float in its general form: at most seven significant digits and no trailing zeros (7.5, 6, 6.666667).
std::string General(float value);
// Whole-number part, as the km/h and metre readouts show it.
std::string Truncated(float value);

// Rate per six-ball over: value / (whole overs + the balls of the unfinished over / 6); 0 when either is 0.
double PerOver(double value, int legal_balls);

}  // namespace score_format
