#pragma once
// The crowd's cue that the ball has just crossed the boundary. The crowd owns it (CrowdManager inherits this,
// so CrowdManager::onHitBoundary and CrowdState::onHitBoundary are one value) and clears it once it has
// cheered; the ball only sets it.
struct CrowdState {
  static inline bool onHitBoundary = false;

  static void ResetStatics() { onHitBoundary = false; }
};
