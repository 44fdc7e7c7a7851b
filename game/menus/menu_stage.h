#pragma once
// The menu's 3D: a stage (a camera, a light and a floor on which the team figures stand) and the ground (the real
// stadium, seen from a camera drifting round it). The UI is drawn over the 3D view, so the stage is worth drawing
// only while a panel with figures is the one in view. Then it shows with that panel's figures alone, and what
// lies under the panel steps aside: the main menu's panel is hidden, and panels that must stay open under it
// (the knock-out fixtures under the tournament's result) are drawn clear. Any other full-screen panel in view
// (the squad over the team choice) is opaque and hides all 3D. Otherwise the ground shows behind the main menu
// and its dialogs. The light and sky of whichever shows are the world's only while it shows: the world keeps
// its render settings from scene to scene (the match starts its own from the engine's defaults).
//
// The stage follows the panels as they are shown and hidden: every panel it watches carries a MenuStageCue that
// tells it, so the picture is right in the very frame a panel changes, with no work in the frames between.
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/render_system.h"

namespace engine {
class SceneObject;
}  // namespace engine

class MenuStage : public engine::Component {
 public:
  struct FigurePanel {
    engine::SceneObject* panel = nullptr;
    std::vector<engine::SceneObject*> figures;
    std::vector<engine::SceneObject*> see_through;  // open under this panel, drawn clear while it is in view
  };

  engine::SceneObject* view = nullptr;          // the camera, the light and the floor
  std::vector<FigurePanel> figurePanels;        // lowest first: of two shown at once the later is in view
  std::vector<engine::SceneObject*> covers;     // opaque full-screen panels drawn over the figure panels
  std::vector<engine::SceneObject*> backdrops;  // what lies under the figure panels and would hide the stage
  engine::RenderSettings look;                  // the stage's sun, sky and fog
  // The ground behind the menu, shown while neither a figure panel nor a cover is in view, with its own light.
  engine::SceneObject* ground = nullptr;
  engine::RenderSettings ground_look;

  // Shows the stage, the figures and the backdrops for the panels as they are now.
  void Refresh();
  // The figure panel in view, or null when the stage is hidden.
  const FigurePanel* in_view() const { return in_view_; }

  // Makes every watched panel report its showing and hiding to this stage, and gives every panel that may be
  // seen through the opacity that does it.
  void Watch();

 protected:
  void OnStart() override;

 private:
  const FigurePanel* in_view_ = nullptr;
  std::optional<engine::RenderSettings> saved_;  // the world's settings while the stage's are in use
};

// On a panel the stage watches: its showing and hiding refresh the stage.
class MenuStageCue : public engine::Component {
 public:
  MenuStage* stage = nullptr;

 protected:
  void OnActivate() override;
  void OnDeactivate() override;
};
