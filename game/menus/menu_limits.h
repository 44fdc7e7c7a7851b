#pragma once
// The largest values the menus show as they are. A stored figure beyond them cannot come from play (no prize
// table and no innings comes near), so it is shown as the limit.
namespace MenuLimits {
inline constexpr int kMaxCoins = 999999999;
inline constexpr int kMaxScore = 99999;
inline constexpr int kMaxStars = 5;
}  // namespace MenuLimits
