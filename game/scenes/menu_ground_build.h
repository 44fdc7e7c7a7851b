#pragma once
// The real ground behind the menu: the stadium of the stadium index (stands and crowd, boards, towers) round the
// mown outfield and the strip the match plays on, seen from a camera drifting slowly round it (SlowOrbit). Its
// object starts hidden; the menu's stage shows it while no panel with figures and no opaque full-screen panel is
// in view, and lends the world `look`, the stadium's own light, while it shows.
//
// Only drawing needs the stadium and the ground, so headless the object holds its camera alone.
namespace engine {
class SceneObject;
struct RenderSettings;
}  // namespace engine

namespace menu_build {

struct MenuBuild;

engine::SceneObject& BuildMenuGround(MenuBuild& b, engine::RenderSettings& look);

}  // namespace menu_build
