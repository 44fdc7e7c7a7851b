#pragma once
// The tournament's stored keys read by their meaning. Whatever the store holds (an old version, a damaged or a
// hand-edited file), a value outside its meaning is read as the nearest one that keeps the tournament playable,
// with one log line naming the key; nothing is written back.
namespace TournamentKeys {

// "NextPlayId", 0..6.
int NextPlay();
// "TournamentResult_" + fixture: not played, lost or won.
int Result(int fixture);
// "TournamentTeam": -1 (no tournament running) or a team of the registry; `fallback` when absent.
int Team(int fallback);
// "semidecided", "finalsdecided": drawn only when 1 is stored; anything but 1 or -1 reads as not drawn.
bool SemifinalsDrawn();
bool FinalDrawn();

}  // namespace TournamentKeys
