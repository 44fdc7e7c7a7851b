/*
 * Looks up the audio source on activation, then starts a sequence that hides the listed objects
 * before revealing them in order.
 */
#include "game/presentation/sequence_activator.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"

void SequenceActivator::OnActivate() {
  _ac = object().GetComponent<engine::AudioSource>();
  StartSequence(ActivateSequence());
}

void SequenceActivator::PlaySound(const engine::AudioClipPtr& _audio) {
  if (_audio && _ac) _ac->PlayOneShot(_audio);
}

engine::Sequence SequenceActivator::ActivateSequence() {
  for (const sequence& entry : _sequence) {
    if (entry._g) entry._g->SetActive(false);
  }
  // By index: an object switched on may change what this component holds.
  for (std::size_t i = 0; i < _sequence.size(); ++i) {
    co_await engine::WaitReal(_sequence[i]._time);
    // The list may have shrunk during the wait.
    if (i >= _sequence.size()) break;
    // A copy, since SetActive may change the list and a reference could dangle before the sound is
    // played.
    const sequence entry = _sequence[i];
    if (entry._g) entry._g->SetActive(true);
    PlaySound(entry._audio);
  }
}
