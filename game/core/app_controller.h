#pragma once
// What the menus decided for the next match. The only thing handed from one scene to the next: process-wide
// values that survive every scene change and are never stored, so a restart begins from the values below.
// The component itself carries nothing; it exists so a scene can name it.
#include <cstdint>

#include "engine/core/component.h"
#include "game/core/challenge_type.h"

class AppController : public engine::Component {
 public:
  static inline std::int32_t T1 = 0;                  // the player's team id
  static inline std::int32_t T2 = 1;                  // the computer's team id
  static inline std::int32_t mode = 0;                // see GameMode
  static inline std::int32_t _tournamentmatchID = 0;  // 0..2 group, 3 our semifinal, 5 final
  static inline double matchPrize = 0;
  static inline double betAmount = 0;
  static inline std::int32_t overs = 1;
  static inline std::int32_t stadium = 0;
  static inline std::int32_t pitch = 0;
  static inline bool OpenTournament = false;
  static inline bool showRateUs = false;
  static inline std::int32_t trainingtype = 0;  // 0 batting, 1 bowling
  static inline std::int32_t challenge = 0;     // 0-based challenge id
  static inline challengeType _thisChallenge = challengeType::ScoreRuns;
  static inline std::int32_t challengeTarget = 1;

  // "BEAT YOUR BEST" is always played over five overs.
  static constexpr std::int32_t kBeatYourBestOvers = 5;

  // The two sides of the next match. The same team on both sides is refused (false, with a log line, and
  // nothing changes): the match tells the player's side from the computer's by its team.
  static bool SetTeams(std::int32_t player_team, std::int32_t computer_team);
  // A match set up with the same team on both sides (the app state written around SetTeams) gives the
  // computer the next team of a registry of `team_count`, wrapping round, as browsing the teams does.
  static void SeparateTeams(int team_count);

  // Back to the start-of-process values; tests share one process.
  static void ResetForTesting();
};

// Values of AppController::mode.
namespace GameMode {
inline constexpr std::int32_t QuickPlay = 0;
inline constexpr std::int32_t Tournament = 1;
inline constexpr std::int32_t BeatYourBest = 2;
inline constexpr std::int32_t Training = 3;
inline constexpr std::int32_t Challenge = 4;
}  // namespace GameMode

// The game's scenes by number: what the loading screen is asked for and what the scene builders register.
namespace SceneNumber {
inline constexpr int Splash = 0;
inline constexpr int Menu = 1;
inline constexpr int Match = 2;
inline constexpr int Training = 3;
}  // namespace SceneNumber
