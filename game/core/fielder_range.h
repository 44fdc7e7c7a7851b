#pragma once
// A fielder's reaction radius as the bowling controls need it: once the ball is hit the bowler turns fielder
// with a reach of his own. The fielder owns the value (Fielder inherits this, so Fielder::Range and
// FielderRange::Range are one value); the controls reach it through this thin header instead of the field.
struct FielderRange {
  float Range = 10.0f;  // world units; the fielder reacts to a ball closer than this
};
