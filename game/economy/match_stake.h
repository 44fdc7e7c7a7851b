#pragma once
// The stake of a match. Only quick play is staked; a match starts only with a stake the balance holds, and one
// the balance cannot hold (a picker bypassed, coins spent since) is played for nothing: no stake, no prize.
// Every start of a quick match charges, a restart from the match as much as a start from the menu, so a
// replay is never played for a prize that was paid for once.
namespace MatchStake {

// Charges the app state's stake for the match about to start (quick play only), or turns the match into one
// played for nothing when the balance cannot hold it.
void ChargeAtStart();

}  // namespace MatchStake
