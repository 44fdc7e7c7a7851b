#pragma once
// The menu's economy: the spin wheel and the shop (stacked panels), the daily-reward calendar with its reward
// box, the rating card, the promotion panel, the rewarded advertisements' coins and free spin, and the coin
// label that follows every change. Built from assets/ui/menu/economy_*.json and the economy data files.
#include "game/scenes/menu_build.h"

// Loads the layouts through b.Load, builds and binds every component, sets the menu's _spinPanel, _shopBox,
// _dailyRewards and _rateUsDialogue, and wires every control of these panels. Call before the main menu's own
// controls are wired, so the menu offers the spin, shop and daily buttons. Throws DataError for broken data
// and UiLayoutError for a broken layout.
void BuildEconomyPanels(menu_build::MenuBuild& b);
