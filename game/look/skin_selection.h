#pragma once
// Which shop item the match wears for a category ("bat", "umpires", "wickets"): the stored "Selected" + tag, item 0
// when nothing is stored. A stored index with no item behind it (a store from another version, a hand-edited
// file) falls back to item 0 and says so once per category and value, so a bad value never indexes out of range.
#include <cstddef>
#include <functional>
#include <string_view>

namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine

int SelectedSkin(std::string_view category_tag, std::size_t item_count);

// Every mesh renderer on root and below it, active or not: what the appliers dress.
void ForEachRendererBelow(engine::SceneObject& root, const std::function<void(engine::MeshRenderer&)>& each);
