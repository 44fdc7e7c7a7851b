#include "game/menus/menu_stage.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"

namespace {

bool Shown(const engine::SceneObject* o) { return o && o->active_in_hierarchy(); }

void Show(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

void MenuStage::OnStart() { Refresh(); }

void MenuStage::Refresh() {
  // A menu being taken down changes nothing: the next scene is already built, with its own look.
  if (world().unloading()) return;
  in_view_ = nullptr;
  const bool covered = std::any_of(covers.begin(), covers.end(), Shown);
  if (!covered) {
    for (const FigurePanel& p : figurePanels) {
      if (Shown(p.panel)) in_view_ = &p;
    }
  }
  const bool ground_shown = ground && !covered && !in_view_;
  // Hide before showing: a figure two panels share is left shown by the one in view.
  for (const FigurePanel& p : figurePanels) {
    if (&p == in_view_) continue;
    for (engine::SceneObject* f : p.figures) Show(f, false);
  }
  if (in_view_) {
    for (engine::SceneObject* f : in_view_->figures) Show(f, true);
  }
  for (const FigurePanel& p : figurePanels) {
    for (engine::SceneObject* o : p.see_through) {
      auto* group = o ? o->GetComponent<engine::CanvasGroup>() : nullptr;
      if (!group) continue;
      // Clear, and out of a finger's reach as well as out of sight.
      group->set_alpha(&p == in_view_ ? 0.0f : 1.0f);
      group->set_interactable(&p != in_view_);
    }
  }
  engine::RenderSettings& settings = world().GetSystem<engine::RenderSystem>().settings;
  const engine::RenderSettings* lent = in_view_ ? &look : ground_shown ? &ground_look : nullptr;
  if (lent) {
    if (!saved_) saved_ = settings;
    settings = *lent;
  } else if (saved_) {
    settings = *saved_;
    saved_.reset();
  }
  Show(view, in_view_ != nullptr);
  Show(ground, ground_shown);
  for (engine::SceneObject* b : backdrops) Show(b, in_view_ == nullptr);
}

void MenuStage::Watch() {
  const auto cue = [this](engine::SceneObject* panel) {
    if (!panel) return;
    MenuStageCue* c = panel->GetComponent<MenuStageCue>();
    if (!c) c = &panel->AddComponent<MenuStageCue>();
    c->stage = this;
  };
  for (const FigurePanel& p : figurePanels) {
    cue(p.panel);
    for (engine::SceneObject* o : p.see_through) {
      if (o && !o->GetComponent<engine::CanvasGroup>()) o->AddComponent<engine::CanvasGroup>();
    }
  }
  for (engine::SceneObject* c : covers) cue(c);
}

void MenuStageCue::OnActivate() {
  if (stage) stage->Refresh();
}

void MenuStageCue::OnDeactivate() {
  if (stage) stage->Refresh();
}
