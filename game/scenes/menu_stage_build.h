#pragma once
// The menu's 3D view: a camera, a light and a grass floor with a podium for each figure, and the figures: the
// two sides of the team choice and the tournament's captain on its team choice and on its result, each dressed
// by its panel. Headless the figures stay as parts without a skeleton: nothing draws them, and the panels still
// dress them.
#include "game/scenes/menu_build.h"

class MenuStage;

// Builds the stage and its figures, gives the panels their figures and has the stage watch the panels. Runs after
// every panel is built.
MenuStage& BuildMenuStage(menu_build::MenuBuild& b);
