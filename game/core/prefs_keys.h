#pragma once
// Every key the game keeps in the key-value store, and the fixed fallbacks its readers use. No other file
// spells a key: a typo here is a typo everywhere, and a typo anywhere else cannot happen.
//
// Plain keys are constants named after the key itself; composed keys are functions named after their prefix
// that append decimal numbers with no separator and no leading zeros (TeamXI(3, 10) is "TeamXI310").
//
// Without a separator, a key built from two numbers is only unambiguous while the first is a single digit:
// team 1 slot 10 and team 11 slot 0 both spell "TeamXI110". The registry therefore holds at most kMaxTeams
// teams; the formats are kept as they are because stored progress already uses them.
#include <string>
#include <string_view>

namespace PrefsKeys {

// ---- economy and rewards ----
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view firstTimeUpdate = "firstTimeUpdate";
inline constexpr std::string_view Xp = "Xp";
inline constexpr std::string_view hasFreeSpin = "hasFreeSpin";
inline constexpr std::string_view lastFreeSpinUsed = "lastFreeSpinUsed";
inline constexpr std::string_view lastReward = "lastReward";
inline constexpr std::string_view lastRewardTime = "lastRewardTime";
inline constexpr std::string_view rrr = "rrr";
inline constexpr std::string_view StarRating = "StarRating";
// A prize or gift the player has already paid for (a spin's stake or free spin, a claimed day) but that is
// shown before it is paid: what it pays into, the amount, and whether it adds to that balance (1) or sets it
// (0). Written in the same commit as the debit and removed in the same commit as the credit, so a run that
// ends between the two pays it at the next start. One slot per flow.
inline constexpr std::string_view owedSpinKey = "owedSpinKey";
inline constexpr std::string_view owedSpinAmount = "owedSpinAmount";
inline constexpr std::string_view owedSpinAdds = "owedSpinAdds";
inline constexpr std::string_view owedBoxKey = "owedBoxKey";
inline constexpr std::string_view owedBoxAmount = "owedBoxAmount";
inline constexpr std::string_view owedBoxAdds = "owedBoxAdds";

// ---- settings ----
inline constexpr std::string_view MusicVolume = "MusicVolume";
inline constexpr std::string_view SfxVolume = "SfxVolume";
inline constexpr std::string_view Quality = "Quality";
inline constexpr std::string_view commentryId = "commentryId";
inline constexpr std::string_view captions = "captions";
inline constexpr std::string_view trainingPlayed = "trainingPlayed";

// ---- squads (per team; see the builders below) ----
std::string firstTimeName(int team);
std::string PlayersName(int team, int player);
std::string firstTimeCaptain(int team);
std::string TeamCaptain(int team);
std::string TeamXI(int team, int slot);

// ---- tournament ----
inline constexpr std::string_view TournamentTeam = "TournamentTeam";
inline constexpr std::string_view squadSaved = "squadSaved";
inline constexpr std::string_view NextPlayId = "NextPlayId";
inline constexpr std::string_view semidecided = "semidecided";
inline constexpr std::string_view finalsdecided = "finalsdecided";
inline constexpr std::string_view semiPlayed = "semiPlayed";
std::string GroupsId(int index);
// Fixtures 0..5: 0, 1, 2 group matches, 3 the player's semifinal, 4 the other semifinal, 5 the final.
std::string T1_(int match);
std::string T2_(int match);
std::string TournamentResult_(int match);

// ---- challenges, "BEAT YOUR BEST" and innings counters ----
inline constexpr std::string_view challengesCompleted = "challengesCompleted";
inline constexpr std::string_view ScoreToBeat = "ScoreToBeat";
inline constexpr std::string_view BeatYourBestScore = "BeatYourBestScore";
inline constexpr std::string_view thisInning4 = "thisInning4";
inline constexpr std::string_view thisInning6 = "thisInning6";

// ---- career statistics ----
inline constexpr std::string_view mWon = "mWon";
inline constexpr std::string_view mLost = "mLost";
inline constexpr std::string_view mFours = "mFours";
inline constexpr std::string_view mSixes = "mSixes";
inline constexpr std::string_view mTotalScore = "mTotalScore";
inline constexpr std::string_view mHighest = "mHighest";
inline constexpr std::string_view mBallsPlayed = "mBallsPlayed";
inline constexpr std::string_view mWickets = "mWickets";

// ---- shop ----
inline constexpr std::string_view ShopBat = "bat";
inline constexpr std::string_view ShopUmpires = "umpires";
inline constexpr std::string_view ShopWickets = "wickets";
// 1 = bought, for item indexes 1 and up (item 0 of every category is owned from the start and has no key).
std::string ShopItem(std::string_view category_tag, int index);
// "Selectedbat", "Selectedumpires", "Selectedwickets": index of the item in use.
std::string Selected(std::string_view category_tag);

// ---- value conventions ----
inline constexpr int kFlagSet = 1;           // flag keys hold 1 when set; absent means never written
inline constexpr int kResultNotPlayed = -1;  // tournament results
inline constexpr int kResultLost = 0;
inline constexpr int kResultWon = 1;
inline constexpr int kTournamentMatches = 6;  // fixture ids 0..5
inline constexpr int kPlayingEleven = 11;     // TeamXI slots 0..10, TeamCaptain 0..10
inline constexpr int kMaxTeams = 10;          // see the note at the top

// ---- fallbacks for absent keys, where the table fixes them ----
// ("Coins" falls back to the designer's starting balance on CurrencyManager; wheel prize keys fall back to 0.)
namespace Fallback {
inline constexpr int Xp = 0;
inline constexpr int hasFreeSpin = 0;  // written as 1 by the spin manager's first start
inline constexpr int lastReward = -1;  // written as -1 by the daily-reward panel's first start
inline constexpr int rrr = 0;
inline constexpr int StarRating = 0;

inline constexpr float MusicVolume = 0.75f;
inline constexpr float SfxVolume = 0.75f;
inline constexpr int Quality = 2;
inline constexpr int commentryId = 0;
inline constexpr int captions = 1;  // the commentary's captions are on unless 0 is stored
inline constexpr int trainingPlayed = 0;

inline constexpr int TeamCaptain = 0;
inline constexpr int TeamXI = 0;
// PlayersName falls back to the empty string.

inline constexpr int TournamentTeamAtEntryCheck = -1;  // the entry check and the results panel
inline constexpr int TournamentTeamInGroupDraw = 0;    // the group draw; overwritten once a team is chosen
inline constexpr int GroupsId = 0;
inline constexpr int T1_WhenStartingMatch = 0;
inline constexpr int T2_WhenStartingMatch = 1;
inline constexpr int FixtureTeamWhenDisplayed = -1;  // "T1_"/"T2_" read for display: nothing shown
inline constexpr int NextPlayId = 0;
inline constexpr int TournamentResult_ = kResultNotPlayed;
inline constexpr int semidecided = -1;
inline constexpr int finalsdecided = -1;
inline constexpr int semiPlayed = 0;

inline constexpr int challengesCompleted = 0;
inline constexpr int ScoreToBeat = 0;
inline constexpr int BeatYourBestScore = 0;
inline constexpr int thisInning4 = 0;
inline constexpr int thisInning6 = 0;

inline constexpr int mWon = 0;
inline constexpr int mLost = 0;
inline constexpr int mFours = 0;
inline constexpr int mSixes = 0;
inline constexpr int mTotalScore = 0;
inline constexpr int mHighest = 0;
inline constexpr int mBallsPlayed = 0;
inline constexpr int mWickets = 0;

inline constexpr int ShopItem = 0;
inline constexpr int Selected = 0;
}  // namespace Fallback

}  // namespace PrefsKeys
