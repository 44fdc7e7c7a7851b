#pragma once
// UI layouts from data (assets/ui/*.json): one element tree per file, built into scene objects.
//
// A file holds one element, usually a canvas. Every element is an object:
//   "type"      canvas | group | panel | image | text | button | toggle | toggle_group | slider |
//               input_field | scroll_list | joystick
//   "id"        unique in the file; the object is named after it, so clones can be searched by path
//   "active"    initial flag (default true); "template": true makes it an inactive original to clone
//   "anchor"    a preset (center, top, bottom, left, right, top_left, top_right, bottom_left, bottom_right,
//               stretch) or [x, y]; or "anchor_min" / "anchor_max" as [x, y]. A preset point is also the
//               default pivot, so "top_left" with "position": [20, -20] sits 20 units in from that corner.
//   "pivot" [x, y], "position" [x, y] (the pivot's offset from the anchor), "size" [w, h] (for stretched
//               anchors the margin, default 0), "scale" [x, y], "rotation" degrees, "tag"
//   "canvas_group" {"alpha", "interactable", "blocks_touches"}
//   "children"  [elements]; a scroll list's children become its items
// Units are those of the 1920x1080 reference canvas; y points up. Colours are "#RRGGBB", "#RRGGBBAA" or
// [r, g, b(, a)] in 0..1; sprites are names. By type:
//   canvas       sort_order, reference_resolution [w, h], scale_mode (match, the default: the reference scaled
//                by match (0 width .. 1 height) over the whole screen; letterbox: kept at its aspect, centred,
//                bars around; stretch: filling the screen non-uniformly), match; it fills its parent, so it
//                takes none of template, anchor*, pivot, position, size, scale, rotation
//   text         text, font_size, alignment (upper_left .. middle_center .. lower_right), color, raycast_target,
//                backdrop (a plate's colour behind the letters while there are any)
//   panel, image sprite, color, raycast_target, preserve_aspect, fill_method (none, horizontal, vertical,
//                radial), fill_amount, fill_origin (0..3), fill_clockwise
//   button       interactable, normal_color, pressed_color, disabled_color, outline_color
//   toggle       the button's colours, is_on, group (id of a toggle_group), checkmark (id)
//   toggle_group allow_switch_off
//   slider       the button's colours, min, max, value, whole_numbers, fill (id), handle (id)
//   input_field  the button's colours, text, character_limit, placeholder, text_view (id of a text)
//   scroll_list  spacing, padding [left, right, top, bottom]
//   joystick     radius, handle (id), horizontal_axis, vertical_axis
// Controls, lists and sticks get a background image when they name a sprite or a colour. Each type is one
// entry of the table in ui_element_types.cpp, which reads exactly the fields listed here.
// Numbers are floats (finite, within what a float holds) unless a range is given; whole numbers are checked
// against their range as written, never wrapped. Elements nest at most kMaxElementDepth (24) deep.
//
// Anything malformed (bad JSON, a key given twice in one object, an unknown type or key, a value of the wrong
// kind or out of range, a duplicate id, a reference to a missing id, nesting too deep) is a UiLayoutError
// naming the file and the element, quoting the value as written (cut to a readable length), and nothing is
// built. Keep templates outside the containers they fill, so clearing a list never removes its template.
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/weak_ref.h"
#include "engine/ui/ui_element_types.h"

namespace engine {

class World;

class UiLayoutError : public std::runtime_error {
 public:
  // `element` is the element's id, or a description of where it is when it has none; empty for the file.
  UiLayoutError(std::string file, std::string element, const std::string& detail);
  const std::string& file() const { return file_; }
  const std::string& element() const { return element_; }

 private:
  std::string file_;
  std::string element_;
};

class UiLayout {
 public:
  // The match layouts nest five deep; the builder and the UI system walk the tree recursively.
  static constexpr int kMaxElementDepth = 24;

  // Builds the file's tree under `parent` (or as a root of the active scene). A relative path that does not
  // exist from the working directory is also looked for under $VELMORA_ASSETS.
  static UiLayout Load(const std::filesystem::path& path, World& world, SceneObject* parent = nullptr);
  // The same from text; `source` names it in errors.
  static UiLayout FromString(std::string_view json, const std::string& source, World& world,
                             SceneObject* parent = nullptr);

  const std::string& source() const { return source_; }
  SceneObject& root() const;
  bool Has(std::string_view id) const { return ids_.count(std::string(id)) != 0; }
  std::vector<std::string> ids() const;

  // The object with that id; a missing id (or one whose object was destroyed) is a UiLayoutError.
  SceneObject& Object(std::string_view id) const;
  // Its component of type T; a missing id or a component of another type is a UiLayoutError.
  template <typename T>
  T& Get(std::string_view id) const {
    SceneObject& o = Object(id);
    if (T* t = o.GetComponent<T>()) return *t;
    throw UiLayoutError(source_, std::string(id), "is a " + TypeOf(id) + ", not a " + UiComponentName(typeid(T)));
  }
  // Null when the id or the component is missing.
  template <typename T>
  T* Find(std::string_view id) const {
    const auto it = ids_.find(std::string(id));
    if (it == ids_.end()) return nullptr;
    SceneObject* o = it->second.object.get();
    return o ? o->GetComponent<T>() : nullptr;
  }
  // An active clone of the element `id` (normally a template) under `parent`.
  SceneObject& Instantiate(std::string_view id, SceneObject& parent) const;

 private:
  struct Entry {
    WeakRef<SceneObject> object;
    std::string type;
  };
  friend class UiLayoutBuilder;
  std::string TypeOf(std::string_view id) const;

  std::string source_;
  WeakRef<SceneObject> root_;
  std::map<std::string, Entry, std::less<>> ids_;
};

}  // namespace engine
