#pragma once
// The menu's moving elements: the quick-play button breathing, the spin wheel's and the daily rewards' buttons
// pulsing and the coin in the title bar turning on its edge. They loop for as long as the menu is up and are the
// tweens the main menu plays and pauses (`menuTweens`); they are made waiting, and the menu's start decides.
#include "game/scenes/menu_build.h"

void BuildMenuTweens(menu_build::MenuBuild& b);
