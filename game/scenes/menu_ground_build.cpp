#include "game/scenes/menu_ground_build.h"

#include <glm/glm.hpp>

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "game/core/app_controller.h"
#include "game/look/match_textures.h"
#include "game/look/props_figures.h"
#include "game/look/stadium/stadium_build.h"
#include "game/presentation/slow_orbit.h"
#include "game/scenes/match_build.h"
#include "game/scenes/menu_build.h"

namespace menu_build {

namespace {

void Paint(engine::SceneObject& o, engine::Mesh mesh, engine::TextureRef texture, glm::vec2 repeats) {
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.mesh = match_build::Shared(std::move(mesh));
  engine::Material m;
  m.texture = std::move(texture);
  m.texture_scale = repeats;
  r.materials = {m};
  r.cast_shadows = false;
  r.receive_shadows = false;
}

// As the match reads the indices: one outside the choices is the first.
int Chosen(int index, int choices) { return index >= 0 && index < choices ? index : 0; }

void Ground(engine::World& world, engine::SceneObject& view, const GameData& data) {
  const int kind = Chosen(AppController::pitch, match_build::kPitchKinds);
  engine::SceneObject& outfield = world.CreateObject("Outfield", &view);
  // A little under the strip, as in the match, so the two never fight over the same depth.
  outfield.transform().set_local_position({0.0f, -0.02f, 0.0f});
  Paint(outfield, engine::Plane({400.0f, 400.0f}, 1, 1), match_build::MownGrassTexture(kind),
        glm::vec2(match_build::kMownRepeats));
  engine::SceneObject& strip = world.CreateObject("Strip", &view);
  strip.transform().set_local_position(data.ground.pitch.center);
  Paint(strip, engine::Box(data.ground.pitch.size), match_build::PitchTexture(data.ground, kind), glm::vec2(1.0f));
}

}  // namespace

engine::SceneObject& BuildMenuGround(MenuBuild& b, engine::RenderSettings& look) {
  engine::World& world = b.world;
  engine::SceneObject& view = world.CreateObject("MenuGround", b.root);
  view.SetActive(false);

  engine::SceneObject& main = world.CreateObject("GroundCamera", &view);
  main.AddComponent<engine::CameraBrain>().set_default_blend(engine::CameraBlend::Cut);
  engine::SceneObject& cam = world.CreateObject("GroundCam", &view);
  cam.AddComponent<engine::VirtualCamera>(10).set_field_of_view(50.0f);
  // Inside the rope, 7 to 11 m up, looking across the ground at a point 6 m over its middle: the far stands fill
  // the picture behind the menu's buttons.
  SlowOrbit& orbit = cam.AddComponent<SlowOrbit>();
  orbit.centre = {0.0f, 6.0f, 0.0f};
  orbit.radius = b.data.ground.boundary_radius * 0.75f;
  orbit.height = 3.0f;
  orbit.rise = 2.0f;
  orbit.PlaceAt(0.0);
  main.transform().set_position(cam.transform().position());
  main.transform().set_rotation(cam.transform().rotation());

  const int stadium = Chosen(AppController::stadium, match_build::kStadiums);
  match_build::StadiumLight(stadium, look);
  // Behind the buttons, and moving slowly: half the window's pixels each way is picture enough, at a quarter
  // of the cost.
  look.view_share_limit = 0.5f;
  if (world.GetSystem<engine::RenderSystem>().presenting()) {
    Ground(world, view, b.data);
    match_build::BuildStadiumLook(world.CreateObject("Stadium", &view), stadium, b.data.ground.boundary_radius,
                                  nullptr);
  }
  return view;
}

}  // namespace menu_build
