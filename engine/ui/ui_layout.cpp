#include "engine/ui/ui_layout.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/virtual_joystick.h"

namespace engine {

using Json = nlohmann::json;

UiLayoutError::UiLayoutError(std::string file, std::string element, const std::string& detail)
    : std::runtime_error(file + ": " + (element.empty() ? std::string() : "element '" + element + "': ") + detail),
      file_(std::move(file)),
      element_(std::move(element)) {}

namespace {

const std::set<std::string, std::less<>> kCommonKeys = {
    "id",       "type", "active", "template", "anchor",       "anchor_min", "anchor_max", "pivot",
    "position", "size", "scale",  "rotation", "canvas_group", "children",   "tag"};
const std::set<std::string, std::less<>> kImageKeys = {"sprite", "color", "raycast_target", "preserve_aspect"};
const std::set<std::string, std::less<>> kFillKeys = {"fill_method", "fill_amount", "fill_origin", "fill_clockwise"};
const std::set<std::string, std::less<>> kControlKeys = {"interactable", "normal_color", "pressed_color",
                                                         "disabled_color"};

std::set<std::string, std::less<>> AllowedKeys(std::string_view type, bool& known) {
  known = true;
  std::set<std::string, std::less<>> keys = kCommonKeys;
  auto add = [&](const std::set<std::string, std::less<>>& more) { keys.insert(more.begin(), more.end()); };
  if (type == "canvas") {
    keys = {"id", "type", "active", "canvas_group", "children", "tag", "sort_order", "reference_resolution", "match"};
  } else if (type == "group") {
  } else if (type == "panel" || type == "image") {
    add(kImageKeys);
    add(kFillKeys);
  } else if (type == "text") {
    add({"text", "font_size", "alignment", "color", "raycast_target"});
  } else if (type == "button") {
    add(kImageKeys);
    add(kControlKeys);
    add({"outline_color"});
  } else if (type == "toggle") {
    add(kImageKeys);
    add(kControlKeys);
    add({"is_on", "group", "checkmark"});
  } else if (type == "toggle_group") {
    add({"allow_switch_off"});
  } else if (type == "slider") {
    add(kImageKeys);
    add(kControlKeys);
    add({"min", "max", "value", "whole_numbers", "fill", "handle"});
  } else if (type == "input_field") {
    add(kImageKeys);
    add(kControlKeys);
    add({"text", "character_limit", "placeholder", "text_view"});
  } else if (type == "scroll_list") {
    add(kImageKeys);
    add({"spacing", "padding"});
  } else if (type == "joystick") {
    add(kImageKeys);
    add({"radius", "handle", "horizontal_axis", "vertical_axis"});
  } else {
    known = false;
  }
  return keys;
}

struct ElementDesc {
  std::string id;
  std::string where;  // the id, or a description for elements without one
  std::string type;
  const Json* json = nullptr;
  std::vector<ElementDesc> children;
  SceneObject* object = nullptr;
};

}  // namespace

// Reads and checks the whole tree before building anything, so a bad file leaves no half-built objects.
class UiLayoutBuilder {
 public:
  UiLayoutBuilder(std::string source, World& world) : source_(std::move(source)), world_(world) {}

  UiLayout Build(std::string_view text, SceneObject* parent) {
    try {
      json_ = Json::parse(text);
    } catch (const Json::parse_error& e) {
      throw UiLayoutError(source_, "", std::string("not valid JSON: ") + e.what());
    }
    if (!json_.is_object()) throw UiLayoutError(source_, "", "the file must hold one element (a JSON object)");
    ElementDesc root = Read(json_, "the root element");
    CheckReferences(root);
    UiLayout layout;
    layout.source_ = source_;
    Create(root, parent);
    Wire(root);
    layout.root_ = MakeWeak(root.object);
    Register(root, layout);
    return layout;
  }

 private:
  [[noreturn]] void Fail(const ElementDesc& desc, const std::string& detail) const {
    throw UiLayoutError(source_, desc.where, detail);
  }

  ElementDesc Read(const Json& j, const std::string& where) {
    ElementDesc desc;
    desc.json = &j;
    desc.where = where;
    if (!j.is_object()) Fail(desc, "an element must be a JSON object");
    if (j.contains("id")) {
      if (!j["id"].is_string() || j["id"].get<std::string>().empty())
        Fail(desc, "field 'id' must be a non-empty string");
      desc.id = j["id"].get<std::string>();
      desc.where = desc.id;
      if (!seen_ids_.insert(desc.id).second) Fail(desc, "the id is used twice");
    }
    if (!j.contains("type") || !j["type"].is_string()) Fail(desc, "field 'type' is missing or not a string");
    desc.type = j["type"].get<std::string>();
    bool known = false;
    const auto allowed = AllowedKeys(desc.type, known);
    if (!known) Fail(desc, "unknown type '" + desc.type + "'");
    for (const auto& [key, value] : j.items()) {
      if (!allowed.count(key)) Fail(desc, "unknown field '" + key + "' for a " + desc.type);
    }
    CheckValues(desc);
    if (j.contains("children")) {
      const Json& children = j["children"];
      if (!children.is_array()) Fail(desc, "field 'children' must be an array");
      for (std::size_t i = 0; i < children.size(); ++i) {
        desc.children.push_back(Read(children[i], "child " + std::to_string(i) + " of '" + desc.where + "'"));
      }
    }
    return desc;
  }

  // Every value is read once here, so building cannot fail halfway.
  void CheckValues(const ElementDesc& desc) {
    const Json& j = *desc.json;
    for (const char* key : {"anchor_min", "anchor_max", "pivot", "position", "size", "scale", "reference_resolution"}) {
      if (j.contains(key)) Vec2(desc, key);
    }
    if (j.contains("anchor")) AnchorPreset(desc);
    for (const char* key : {"color", "normal_color", "pressed_color", "disabled_color", "outline_color"}) {
      if (j.contains(key)) ColorOf(desc, key);
    }
    for (const char* key : {"active", "template", "raycast_target", "preserve_aspect", "fill_clockwise", "interactable",
                            "is_on", "allow_switch_off", "whole_numbers"}) {
      if (j.contains(key)) Bool(desc, key);
    }
    for (const char* key : {"id", "tag", "sprite", "text", "placeholder", "group", "checkmark", "fill", "handle",
                            "text_view", "horizontal_axis", "vertical_axis"}) {
      if (j.contains(key)) String(desc, key);
    }
    for (const char* key : {"rotation", "spacing", "min", "max", "value"}) {
      if (j.contains(key)) Number(desc, key);
    }
    if (j.contains("font_size") && !(Number(desc, "font_size") > 0)) Fail(desc, "field 'font_size' must be above 0");
    if (j.contains("radius") && Number(desc, "radius") < 0) Fail(desc, "field 'radius' must not be negative");
    if (j.contains("fill_amount")) {
      const double v = Number(desc, "fill_amount");
      if (v < 0 || v > 1) Fail(desc, "field 'fill_amount' must be within 0..1");
    }
    if (j.contains("match")) {
      const double v = Number(desc, "match");
      if (v < 0 || v > 1) Fail(desc, "field 'match' must be within 0..1");
    }
    if (j.contains("reference_resolution")) {
      const glm::vec2 r = Vec2(desc, "reference_resolution");
      if (!(r.x > 0 && r.y > 0)) Fail(desc, "field 'reference_resolution' must be positive");
    }
    if (j.contains("sort_order")) Int(desc, "sort_order", -100000, 100000);
    if (j.contains("character_limit")) Int(desc, "character_limit", 0, 100000);
    if (j.contains("fill_origin")) Int(desc, "fill_origin", 0, 3);
    if (j.contains("fill_method")) FillMethodOf(desc);
    if (j.contains("alignment")) AlignmentOf(desc);
    if (j.contains("padding")) PaddingOf(desc);
    if (j.contains("canvas_group")) {
      const Json& g = j["canvas_group"];
      if (!g.is_object()) Fail(desc, "field 'canvas_group' must be an object");
      for (const auto& [key, value] : g.items()) {
        if (key == "alpha") {
          if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 1) {
            Fail(desc, "field 'canvas_group.alpha' must be a number within 0..1");
          }
        } else if (key == "interactable" || key == "blocks_touches") {
          if (!value.is_boolean()) Fail(desc, "field 'canvas_group." + key + "' must be true or false");
        } else {
          Fail(desc, "unknown field 'canvas_group." + key + "'");
        }
      }
    }
    if (desc.type == "slider") {
      const double lo = j.contains("min") ? Number(desc, "min") : 0.0;
      const double hi = j.contains("max") ? Number(desc, "max") : 1.0;
      if (lo > hi) Fail(desc, "field 'min' is above field 'max'");
      if (j.contains("value")) {
        const double v = Number(desc, "value");
        if (v < lo || v > hi) Fail(desc, "field 'value' lies outside min..max");
      }
    }
  }

  // ---- typed reads ----

  glm::vec2 Vec2(const ElementDesc& desc, const char* key) const {
    const Json& v = (*desc.json)[key];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
      Fail(desc, std::string("field '") + key + "' must be [x, y] numbers");
    }
    const glm::vec2 out{v[0].get<float>(), v[1].get<float>()};
    if (!std::isfinite(out.x) || !std::isfinite(out.y)) Fail(desc, std::string("field '") + key + "' is not finite");
    return out;
  }

  double Number(const ElementDesc& desc, const char* key) const {
    const Json& v = (*desc.json)[key];
    if (!v.is_number()) Fail(desc, std::string("field '") + key + "' must be a number");
    return v.get<double>();
  }

  int Int(const ElementDesc& desc, const char* key, int lo, int hi) const {
    const Json& v = (*desc.json)[key];
    if (!v.is_number_integer()) Fail(desc, std::string("field '") + key + "' must be a whole number");
    const auto n = v.get<long long>();
    if (n < lo || n > hi) {
      Fail(desc, std::string("field '") + key + "' must be within " + std::to_string(lo) + ".." + std::to_string(hi));
    }
    return static_cast<int>(n);
  }

  bool Bool(const ElementDesc& desc, const char* key) const {
    const Json& v = (*desc.json)[key];
    if (!v.is_boolean()) Fail(desc, std::string("field '") + key + "' must be true or false");
    return v.get<bool>();
  }

  std::string String(const ElementDesc& desc, const char* key) const {
    const Json& v = (*desc.json)[key];
    if (!v.is_string()) Fail(desc, std::string("field '") + key + "' must be a string");
    return v.get<std::string>();
  }

  Color ColorOf(const ElementDesc& desc, const char* key) const {
    const Json& v = (*desc.json)[key];
    Color c;
    if (v.is_string() && Color::FromHex(v.get<std::string>(), c)) return c;
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
      float parts[4] = {1, 1, 1, 1};
      bool ok = true;
      for (std::size_t i = 0; i < v.size(); ++i) {
        ok = ok && v[i].is_number() && v[i].get<double>() >= 0 && v[i].get<double>() <= 1;
        if (ok) parts[i] = v[i].get<float>();
      }
      if (ok) return {parts[0], parts[1], parts[2], parts[3]};
    }
    Fail(desc, std::string("field '") + key + "' must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] within 0..1");
  }

  // Returns false when `anchor` is an [x, y] point without a preset pivot.
  bool AnchorPreset(const ElementDesc& desc, glm::vec2* min = nullptr, glm::vec2* max = nullptr) const {
    const Json& v = (*desc.json)["anchor"];
    if (v.is_array()) {
      const glm::vec2 p = Vec2(desc, "anchor");
      if (min) *min = *max = p;
      return false;
    }
    static const std::map<std::string, glm::vec2, std::less<>> kPoints = {
        {"center", {0.5f, 0.5f}},    {"top", {0.5f, 1.0f}},         {"bottom", {0.5f, 0.0f}},
        {"left", {0.0f, 0.5f}},      {"right", {1.0f, 0.5f}},       {"top_left", {0.0f, 1.0f}},
        {"top_right", {1.0f, 1.0f}}, {"bottom_left", {0.0f, 0.0f}}, {"bottom_right", {1.0f, 0.0f}}};
    if (v.is_string()) {
      const std::string name = v.get<std::string>();
      if (name == "stretch") {
        if (min) {
          *min = glm::vec2(0.0f);
          *max = glm::vec2(1.0f);
        }
        return false;
      }
      if (const auto it = kPoints.find(name); it != kPoints.end()) {
        if (min) *min = *max = it->second;
        return true;
      }
    }
    Fail(desc,
         "field 'anchor' must be [x, y] or one of center, top, bottom, left, right, top_left, top_right, "
         "bottom_left, bottom_right, stretch");
  }

  FillMethod FillMethodOf(const ElementDesc& desc) const {
    const std::string v = String(desc, "fill_method");
    if (v == "none") return FillMethod::None;
    if (v == "horizontal") return FillMethod::Horizontal;
    if (v == "vertical") return FillMethod::Vertical;
    if (v == "radial") return FillMethod::Radial;
    Fail(desc, "field 'fill_method' must be none, horizontal, vertical or radial");
  }

  TextAlignment AlignmentOf(const ElementDesc& desc) const {
    static const std::map<std::string, TextAlignment, std::less<>> kNames = {
        {"upper_left", TextAlignment::UpperLeft},       {"upper_center", TextAlignment::UpperCenter},
        {"upper_right", TextAlignment::UpperRight},     {"middle_left", TextAlignment::MiddleLeft},
        {"middle_center", TextAlignment::MiddleCenter}, {"center", TextAlignment::MiddleCenter},
        {"middle_right", TextAlignment::MiddleRight},   {"lower_left", TextAlignment::LowerLeft},
        {"lower_center", TextAlignment::LowerCenter},   {"lower_right", TextAlignment::LowerRight}};
    const std::string v = String(desc, "alignment");
    if (const auto it = kNames.find(v); it != kNames.end()) return it->second;
    Fail(desc, "field 'alignment' must be one of upper_left .. lower_right");
  }

  UiPadding PaddingOf(const ElementDesc& desc) const {
    const Json& v = (*desc.json)["padding"];
    if (v.is_array() && v.size() == 4) {
      bool ok = true;
      for (const auto& n : v) ok = ok && n.is_number() && n.get<double>() >= 0;
      if (ok) return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    }
    Fail(desc, "field 'padding' must be [left, right, top, bottom], none negative");
  }

  // ---- references ----

  void IndexTree(ElementDesc& desc) {
    if (!desc.id.empty()) by_id_[desc.id] = &desc;
    for (auto& child : desc.children) IndexTree(child);
  }

  const ElementDesc& Referenced(const ElementDesc& desc, const char* key, const char* wanted_type = nullptr) const {
    const std::string id = String(desc, key);
    const auto it = by_id_.find(id);
    if (it == by_id_.end()) Fail(desc, std::string("field '") + key + "' names '" + id + "', which is not in the file");
    if (wanted_type && it->second->type != wanted_type) {
      Fail(desc, std::string("field '") + key + "' names '" + id + "', which is a " + it->second->type + ", not a " +
                     wanted_type);
    }
    return *it->second;
  }

  void CheckReferences(ElementDesc& root) {
    by_id_.clear();
    IndexTree(root);
    std::map<std::string, std::string> group_on;  // group id -> the toggle that is on
    std::vector<ElementDesc*> stack{&root};
    while (!stack.empty()) {
      ElementDesc& s = *stack.back();
      stack.pop_back();
      const Json& j = *s.json;
      if (j.contains("group")) {
        const ElementDesc& g = Referenced(s, "group", "toggle_group");
        if (j.contains("is_on") && j["is_on"].get<bool>()) {
          auto [it, fresh] = group_on.emplace(g.id, s.where);
          if (!fresh) Fail(s, "toggle group '" + g.id + "' already has '" + it->second + "' on");
        }
      }
      if (j.contains("checkmark")) Referenced(s, "checkmark");
      if (j.contains("fill")) Referenced(s, "fill");
      if (j.contains("handle")) Referenced(s, "handle");
      if (j.contains("text_view")) Referenced(s, "text_view", "text");
      // In document order, so the second of two clashing elements is the one named.
      for (auto it = s.children.rbegin(); it != s.children.rend(); ++it) stack.push_back(&*it);
    }
  }

  // ---- building ----

  void Create(ElementDesc& desc, SceneObject* parent) {
    const Json& j = *desc.json;
    const std::string name = desc.id.empty() ? desc.type : desc.id;
    SceneObject& o = world_.CreateObject(name, parent);
    desc.object = &o;
    if (j.contains("tag")) o.set_tag(String(desc, "tag"));
    RectTransform& rt = o.AddComponent<RectTransform>();
    if (desc.type == "canvas") {
      rt.Stretch();
    } else {
      Place(desc, rt);
    }
    if (j.contains("scale")) {
      const glm::vec2 s = Vec2(desc, "scale");
      o.transform().set_local_scale({s.x, s.y, 1.0f});
    }
    if (j.contains("rotation")) {
      o.transform().set_local_euler_angles({0.0f, 0.0f, static_cast<float>(Number(desc, "rotation"))});
    }
    AddComponents(desc, o);
    if (j.contains("canvas_group")) {
      const Json& g = j["canvas_group"];
      auto& group = o.AddComponent<CanvasGroup>();
      group.set_alpha(g.value("alpha", 1.0f));
      group.set_interactable(g.value("interactable", true));
      group.set_blocks_touches(g.value("blocks_touches", true));
    }
    const bool is_template = j.contains("template") && j["template"].get<bool>();
    const bool active = j.contains("active") ? j["active"].get<bool>() : true;
    SceneObject* children_parent = &o;
    if (desc.type == "scroll_list") children_parent = &o.GetComponent<ScrollList>()->content();
    for (auto& child : desc.children) Create(child, children_parent);
    if (is_template || !active) o.SetActive(false);
  }

  void Place(const ElementDesc& desc, RectTransform& rt) {
    const Json& j = *desc.json;
    glm::vec2 min{0.5f}, max{0.5f}, pivot{0.5f};
    if (j.contains("anchor")) {
      if (AnchorPreset(desc, &min, &max)) pivot = min;
    }
    if (j.contains("anchor_min")) min = Vec2(desc, "anchor_min");
    if (j.contains("anchor_max")) max = Vec2(desc, "anchor_max");
    if (j.contains("pivot")) pivot = Vec2(desc, "pivot");
    glm::vec2 size{min.x == max.x ? 100.0f : 0.0f, min.y == max.y ? 100.0f : 0.0f};
    if (j.contains("size")) size = Vec2(desc, "size");
    rt.set_anchors(min, max);
    rt.set_pivot(pivot);
    rt.set_size_delta(size);
    rt.set_anchored_position(j.contains("position") ? Vec2(desc, "position") : glm::vec2(0.0f));
  }

  void SetupImage(const ElementDesc& desc, Image& image) {
    const Json& j = *desc.json;
    if (j.contains("sprite")) image.set_sprite(SpriteLibrary::Get(String(desc, "sprite")));
    if (j.contains("color")) image.set_color(ColorOf(desc, "color"));
    if (j.contains("raycast_target")) image.set_raycast_target(Bool(desc, "raycast_target"));
    if (j.contains("preserve_aspect")) image.set_preserve_aspect(Bool(desc, "preserve_aspect"));
    if (j.contains("fill_method")) image.set_fill_method(FillMethodOf(desc));
    if (j.contains("fill_amount")) image.set_fill_amount(static_cast<float>(Number(desc, "fill_amount")));
    if (j.contains("fill_origin")) image.set_fill_origin(Int(desc, "fill_origin", 0, 3));
    if (j.contains("fill_clockwise")) image.set_fill_clockwise(Bool(desc, "fill_clockwise"));
  }

  // Controls get a background only when they ask for one.
  void MaybeBackground(const ElementDesc& desc, SceneObject& o) {
    const Json& j = *desc.json;
    if (j.contains("sprite") || j.contains("color")) SetupImage(desc, o.AddComponent<Image>());
  }

  void SetupControl(const ElementDesc& desc, Selectable& control) {
    const Json& j = *desc.json;
    if (j.contains("interactable")) control.set_interactable(Bool(desc, "interactable"));
    if (j.contains("normal_color")) control.set_normal_color(ColorOf(desc, "normal_color"));
    if (j.contains("pressed_color")) control.set_pressed_color(ColorOf(desc, "pressed_color"));
    if (j.contains("disabled_color")) control.set_disabled_color(ColorOf(desc, "disabled_color"));
  }

  void AddComponents(const ElementDesc& desc, SceneObject& o) {
    const Json& j = *desc.json;
    const std::string& type = desc.type;
    if (type == "canvas") {
      auto& canvas = o.AddComponent<Canvas>();
      if (j.contains("sort_order")) canvas.set_sort_order(Int(desc, "sort_order", -100000, 100000));
      if (j.contains("reference_resolution")) canvas.set_reference_resolution(Vec2(desc, "reference_resolution"));
      if (j.contains("match")) canvas.set_match(static_cast<float>(Number(desc, "match")));
    } else if (type == "panel") {
      SetupImage(desc, o.AddComponent<Panel>());
    } else if (type == "image") {
      SetupImage(desc, o.AddComponent<Image>());
    } else if (type == "text") {
      auto& text = o.AddComponent<Text>();
      if (j.contains("text")) text.SetText(String(desc, "text"));
      if (j.contains("font_size")) text.set_font_size(static_cast<float>(Number(desc, "font_size")));
      if (j.contains("alignment")) text.set_alignment(AlignmentOf(desc));
      if (j.contains("color")) text.set_color(ColorOf(desc, "color"));
      if (j.contains("raycast_target")) text.set_raycast_target(Bool(desc, "raycast_target"));
    } else if (type == "button") {
      MaybeBackground(desc, o);
      auto& button = o.AddComponent<Button>();
      SetupControl(desc, button);
      if (j.contains("outline_color")) button.set_outline_color(ColorOf(desc, "outline_color"));
    } else if (type == "toggle") {
      MaybeBackground(desc, o);
      auto& toggle = o.AddComponent<Toggle>();
      SetupControl(desc, toggle);
      if (j.contains("is_on")) toggle.SetIsOn(Bool(desc, "is_on"), false);
    } else if (type == "toggle_group") {
      auto& group = o.AddComponent<ToggleGroup>();
      if (j.contains("allow_switch_off")) group.set_allow_switch_off(Bool(desc, "allow_switch_off"));
    } else if (type == "slider") {
      MaybeBackground(desc, o);
      auto& slider = o.AddComponent<Slider>();
      SetupControl(desc, slider);
      slider.SetRange(j.contains("min") ? static_cast<float>(Number(desc, "min")) : 0.0f,
                      j.contains("max") ? static_cast<float>(Number(desc, "max")) : 1.0f);
      if (j.contains("whole_numbers")) slider.set_whole_numbers(Bool(desc, "whole_numbers"));
      if (j.contains("value")) slider.SetValue(static_cast<float>(Number(desc, "value")), false);
    } else if (type == "input_field") {
      MaybeBackground(desc, o);
      auto& field = o.AddComponent<InputField>();
      SetupControl(desc, field);
      if (j.contains("character_limit")) field.set_character_limit(Int(desc, "character_limit", 0, 100000));
      if (j.contains("placeholder")) field.set_placeholder(String(desc, "placeholder"));
      if (j.contains("text")) field.set_text(String(desc, "text"));
    } else if (type == "scroll_list") {
      MaybeBackground(desc, o);
      auto& list = o.AddComponent<ScrollList>();
      if (j.contains("spacing")) list.set_spacing(static_cast<float>(Number(desc, "spacing")));
      if (j.contains("padding")) list.set_padding(PaddingOf(desc));
      list.content();
    } else if (type == "joystick") {
      MaybeBackground(desc, o);
      auto& stick = o.AddComponent<VirtualJoystick>();
      if (j.contains("radius")) stick.set_radius(static_cast<float>(Number(desc, "radius")));
      if (j.contains("horizontal_axis") || j.contains("vertical_axis")) {
        stick.set_axes(j.value("horizontal_axis", std::string("Horizontal")),
                       j.value("vertical_axis", std::string("Vertical")));
      }
    }
  }

  SceneObject& ObjectOf(const ElementDesc& desc, const char* key) const { return *Referenced(desc, key).object; }

  void Wire(ElementDesc& desc) {
    const Json& j = *desc.json;
    SceneObject& o = *desc.object;
    if (auto* toggle = o.GetComponent<Toggle>()) {
      if (j.contains("group")) toggle->set_group(ObjectOf(desc, "group").GetComponent<ToggleGroup>());
      if (j.contains("checkmark")) toggle->set_checkmark(&ObjectOf(desc, "checkmark"));
    }
    if (auto* slider = o.GetComponent<Slider>()) {
      if (j.contains("fill")) slider->set_fill(ObjectOf(desc, "fill").GetComponent<RectTransform>());
      if (j.contains("handle")) slider->set_handle(ObjectOf(desc, "handle").GetComponent<RectTransform>());
    }
    if (auto* stick = o.GetComponent<VirtualJoystick>()) {
      if (j.contains("handle")) stick->set_handle(ObjectOf(desc, "handle").GetComponent<RectTransform>());
    }
    if (auto* field = o.GetComponent<InputField>()) {
      if (j.contains("text_view")) field->set_text_view(ObjectOf(desc, "text_view").GetComponent<Text>());
    }
    for (auto& child : desc.children) Wire(child);
  }

  void Register(const ElementDesc& desc, UiLayout& layout) const {
    if (!desc.id.empty()) layout.ids_[desc.id] = UiLayout::Entry{MakeWeak(desc.object), desc.type};
    for (const auto& child : desc.children) Register(child, layout);
  }

  std::string source_;
  World& world_;
  Json json_;
  std::set<std::string> seen_ids_;
  std::map<std::string, ElementDesc*, std::less<>> by_id_;
};

UiLayout UiLayout::FromString(std::string_view json, const std::string& source, World& world, SceneObject* parent) {
  return UiLayoutBuilder(source, world).Build(json, parent);
}

UiLayout UiLayout::Load(const std::filesystem::path& path, World& world, SceneObject* parent) {
  std::filesystem::path resolved = path;
  std::error_code ec;
  if (path.is_relative() && !std::filesystem::exists(path, ec)) {
    if (const char* assets = std::getenv("VELMORA_ASSETS"); assets && *assets) {
      const std::filesystem::path candidate = std::filesystem::path(assets) / path;
      if (std::filesystem::exists(candidate, ec)) resolved = candidate;
    }
  }
  std::ifstream in(resolved, std::ios::binary);
  if (!in) throw UiLayoutError(path.string(), "", "cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw UiLayoutError(path.string(), "", "cannot be read");
  return FromString(text.str(), path.string(), world, parent);
}

SceneObject& UiLayout::root() const {
  SceneObject* r = root_.get();
  if (!r) throw UiLayoutError(source_, "", "the layout's root object was destroyed");
  return *r;
}

std::vector<std::string> UiLayout::ids() const {
  std::vector<std::string> out;
  for (const auto& [id, entry] : ids_) out.push_back(id);
  return out;
}

SceneObject& UiLayout::Object(std::string_view id) const {
  const auto it = ids_.find(id);
  if (it == ids_.end()) throw UiLayoutError(source_, std::string(id), "no element has this id");
  SceneObject* o = it->second.object.get();
  if (!o) throw UiLayoutError(source_, std::string(id), "the element's object was destroyed");
  return *o;
}

std::string UiLayout::TypeOf(std::string_view id) const {
  const auto it = ids_.find(id);
  return it == ids_.end() ? std::string("element") : it->second.type;
}

SceneObject& UiLayout::Instantiate(std::string_view id, SceneObject& parent) const {
  SceneObject& copy = Object(id).Clone(&parent);
  copy.SetActive(true);
  return copy;
}

}  // namespace engine
