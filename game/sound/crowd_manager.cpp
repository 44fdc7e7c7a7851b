/*
 * Polls the boundary cue and answers it with applause.
 */
#include "game/sound/crowd_manager.h"

#include "engine/audio/audio_source.h"

void CrowdManager::OnPhysicsStep() {
  if (!onHitBoundary) return;
  // Cleared even without a source or clip, so the cue never lingers.
  onHitBoundary = false;
  if (_ac && _clapping1) _ac->PlayOneShot(_clapping1);
}
