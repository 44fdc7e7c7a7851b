#pragma once
// The layout files of the splash and the menu, under <assets>/ui/menu/; the loading screen's is shared with
// the match, under <assets>/ui/.
namespace menu_files {
inline constexpr const char* kSplash = "splash.json";
inline constexpr const char* kTitleBar = "title_bar.json";
inline constexpr const char* kMain = "main.json";
inline constexpr const char* kTeamSelection = "team_selection.json";
inline constexpr const char* kSquad = "squad.json";
inline constexpr const char* kOvers = "overs.json";
inline constexpr const char* kStadium = "stadium.json";
inline constexpr const char* kTraining = "training.json";
inline constexpr const char* kAskTraining = "ask_training.json";
inline constexpr const char* kChallenges = "challenges.json";
inline constexpr const char* kTournamentList = "tournament_list.json";
inline constexpr const char* kTournament = "tournament.json";
inline constexpr const char* kSettings = "settings.json";
inline constexpr const char* kStats = "stats.json";
inline constexpr const char* kLoading = "match/loading.json";
}  // namespace menu_files
