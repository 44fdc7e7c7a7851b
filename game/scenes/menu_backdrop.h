#pragma once
// The menu's backdrop, painted in code: a ground at night seen from the stands, floodlights glowing over the
// stands' dark rim and the lit field below, so the menu's buttons stand over a place rather than over black.
// The sprite "backdrop/menu".
namespace match_build {

void RegisterMenuBackdrop();

}  // namespace match_build
