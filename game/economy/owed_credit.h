#pragma once
// The one rule every coin movement follows: a debit and the credit it pays for are committed together, or the
// credit is committed before the flow can be left. A flow that shows its prize some seconds after the player
// has paid for it (the wheel turns, the reward box counts) writes the credit it owes in the same commit as the
// debit, and pays it off in the same commit as it removes the debt. A run that ends in between, in order or
// killed, finds the debt at its next start and pays it then: the player has the coins from before the flow or
// from after it, never less, and nothing twice.
#include <string>
#include <string_view>

struct OwedCredit {
  std::string key;  // the stored balance it pays into ("Coins", "Xp", ...)
  int amount = 0;
  bool adds = true;  // false: the balance is set to the amount instead

  // The stored keys of one flow's debt.
  struct Slot {
    std::string_view key;
    std::string_view amount;
    std::string_view adds;
  };
  static const Slot kSpin;
  static const Slot kRewardBox;

  // Writes the debt and flushes, replacing one the slot still held (which is paid first).
  static void Owe(const Slot& slot, const OwedCredit& credit);
  static bool IsOwed(const Slot& slot);
  // Pays the slot's debt and removes it in one flush; false when nothing was owed.
  static bool Settle(const Slot& slot);
  // At start-up: pays every debt a previous run left.
  static void SettleAll();
};
