#pragma once
// What the menu's builders share while they assemble the scene: the world, the game's data, the menu's root and
// manager, and every layout loaded so far by file name, so a later builder can wire what an earlier one loaded.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_layout.h"
#include "game/menus/main_menu_manager.h"
#include "game/scenes/game_data.h"

namespace menu_build {

struct MenuBuild {
  MenuBuild(engine::World& w, const GameData& d) : world(w), data(d) {}
  engine::World& world;
  const GameData& data;
  engine::SceneObject* root = nullptr;
  MainMenuManager* menu = nullptr;
  std::map<std::string, engine::UiLayout, std::less<>> layouts;

  // Loads <assets>/ui/menu/<file> under the menu's root and keeps it by its file name.
  const engine::UiLayout& Load(const char* file) {
    engine::UiLayout layout = engine::UiLayout::Load(data.assets / "ui" / "menu" / file, world, root);
    return layouts.insert_or_assign(file, std::move(layout)).first->second;
  }
};

inline void OnClick(engine::Button& button, std::function<void()> action) {
  button.AddClickHandler(std::move(action));
}

inline void Hide(const engine::UiLayout& l, std::string_view id) { l.Object(id).SetActive(false); }

}  // namespace menu_build
