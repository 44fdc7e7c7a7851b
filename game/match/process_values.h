#pragma once
// Every value the game keeps for the whole process rather than in a scene (the classes' statics),
// reset from one list. A fresh process holds them all as listed; the tests restore that state before and
// after each case, and a match starts from the innings part of it (InningsState::ResetStatics, which
// MatchManager::SetUp runs). The singletons' instances that a component sets and clears itself, and the
// events, are not values and are not listed.
void ResetProcessValues();
