/*
 * Draws both variants first, then sets each dancer's move before her trigger, so the dance starts
 * with it.
 */
#include "game/presentation/cheergirls.h"

#include "engine/anim/animator.h"

void cheergirls::OnActivate() {
  const int lead = dances_.Range(0, kMoves);
  const int pair = dances_.Range(0, kMoves);
  for (std::size_t i = 0; i < _girls.size(); ++i) {
    if (!_girls[i]) continue;
    _girls[i]->SetInteger("move", i == 0 ? lead : pair);
    _girls[i]->SetTrigger("Dance");
  }
}
