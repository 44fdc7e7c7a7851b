#pragma once
// One whole match played headless by the program on both sides: the computer's as always, the player's by the
// autopilot. The simulation and the whole-match tests play through this, in the real match scene.
#include <cstdint>
#include <functional>

namespace engine {
class World;
}
class MatchManager;
class Autopilot;

struct AutoplaySetup {
  int mode = 0;  // see GameMode
  int overs = 20;
  int t1 = 0;  // the player's team
  int t2 = 1;  // the computer's
  int stadium = 0;
  int pitch = 0;
  std::uint64_t seed = 1;
  float skill = 0.7f;
  float frame_time = 1.0f / 60.0f;
  // A match still unfinished after this much game time is given up (a stuck delivery would otherwise run
  // for ever); a twenty-over match takes well under two hours of game time.
  double max_game_seconds = 4.0 * 3600.0;
  // Runs once the match scene is built, before its first frame (a recorder attaches itself here; tests add a
  // scripted delivery source).
  std::function<void(engine::World&, MatchManager&)> prepare;
};

// Sets the app state from `setup`, seeds the random source, loads the match scene into `world` (which must
// hold the game's scenes), puts the autopilot on the player's side and steps until the result panel is up.
// Returns the match controller of the finished match, or null when it did not finish in time.
MatchManager* PlayWholeMatch(engine::World& world, const AutoplaySetup& setup);

// The match controller of the match scene now in `world`, or null.
MatchManager* FindMatch(engine::World& world);
// Puts the autopilot on the player's side of the match scene now in `world`; null when there is no match.
Autopilot* AttachAutopilot(engine::World& world, float skill);
