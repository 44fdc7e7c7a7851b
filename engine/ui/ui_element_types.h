#pragma once
// Every element type a UI layout can name, in one table (ui_element_types.cpp): the name in the file, the
// component it puts on its object, how its fields are read and checked, how its components are added and its
// references wired, and what the UI system needs to know of it. A new type is one entry there, plus its line
// in the format described in ui_layout.h.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class SceneObject;
class UiFields;

// Objects of the file's elements by id, once all exist.
using UiObjects = std::map<std::string, SceneObject*, std::less<>>;

// What reading one element leaves for later. Reading checks every value, so neither step can fail: a bad file
// is refused before the first object is made.
struct UiElementPlan {
  std::function<void(SceneObject&)> build;                   // adds the element's components
  std::function<void(SceneObject&, const UiObjects&)> wire;  // points them at other elements; may be empty
};

struct UiElementType {
  std::string_view name;      // "type" in the file
  std::type_index component;  // the component that makes it what it is; void for a plain group
  UiElementPlan (*read)(UiFields& fields);
  bool placed = true;                                       // false: fills its parent (a canvas), no anchors
  bool clips_children = false;                              // children show only inside it
  SceneObject& (*children_parent)(SceneObject&) = nullptr;  // where its children go; null: the object itself
};

const std::vector<UiElementType>& UiElementTypes();
const UiElementType* FindUiElementType(std::string_view name);
// The type whose component this is exactly, or null.
const UiElementType* FindUiElementType(const Component& component);
// The name layouts use for a component type, for messages ("toggle_group", "canvas_group").
std::string UiComponentName(std::type_index component);

}  // namespace engine
