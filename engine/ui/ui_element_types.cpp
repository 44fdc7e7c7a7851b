/*
 * Turns the type named for a layout element into components, through a fixed table that pairs each
 * type name with a reader. A reader takes its fields from UiFields, which throws on a bad value,
 * and returns a plan of lambdas. These hold copies of the parsed values, so a plan can outlive the
 * UiFields it came from. The build step adds components to the element's own object; the wire
 * step, present for types that point at other elements, finds those by id and so has to run after
 * every object is built. The lookups at the end search the same table by name or by component
 * type.
 */
#include "engine/ui/ui_element_types.h"

#include <cfloat>
#include <optional>

#include "engine/core/scene_object.h"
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
#include "engine/ui/ui_fields.h"
#include "engine/ui/virtual_joystick.h"

namespace engine {

namespace {

// Precondition: `id` is a key of `objects` with a non-null object, as the lookup result is
// dereferenced untested.
SceneObject& Linked(const UiObjects& objects, const std::string& id) { return *objects.find(id)->second; }

// ---- parts several types share ----

using ImageSetup = std::function<void(Image&)>;

// Reads the image fields now and returns a setter that applies them later to whichever Image it is
// given. A field missing from the file stays an empty optional, and its setter call is skipped, so
// the component's default stands.
ImageSetup ReadImage(UiFields& f, bool with_fill) {
  static const std::map<std::string, FillMethod, std::less<>> kFillMethods = {{"none", FillMethod::None},
                                                                              {"horizontal", FillMethod::Horizontal},
                                                                              {"vertical", FillMethod::Vertical},
                                                                              {"radial", FillMethod::Radial}};
  const auto sprite = f.String("sprite");
  const auto color = f.Colour("color");
  const auto raycast_target = f.Bool("raycast_target");
  const auto preserve_aspect = f.Bool("preserve_aspect");
  std::optional<FillMethod> fill_method;
  std::optional<float> fill_amount;
  std::optional<int> fill_origin;
  std::optional<bool> fill_clockwise;
  // Without fill the four fields are not even asked for, so a "fill_amount" on a button ends up as
  // an unknown field in UiFields::RejectUnasked rather than being silently dropped.
  if (with_fill) {
    fill_method = f.Choice("fill_method", kFillMethods, "none, horizontal, vertical or radial");
    fill_amount = f.Number("fill_amount", 0.0f, 1.0f);
    fill_origin = f.Int("fill_origin", 0, 3);
    fill_clockwise = f.Bool("fill_clockwise");
  }
  return [=](Image& image) {
    // The sprite is looked up when the object is built, not while the file is read; until then
    // just its name is kept.
    if (sprite) image.set_sprite(SpriteLibrary::Get(*sprite));
    if (color) image.set_color(*color);
    if (raycast_target) image.set_raycast_target(*raycast_target);
    if (preserve_aspect) image.set_preserve_aspect(*preserve_aspect);
    if (fill_method) image.set_fill_method(*fill_method);
    if (fill_amount) image.set_fill_amount(*fill_amount);
    if (fill_origin) image.set_fill_origin(*fill_origin);
    if (fill_clockwise) image.set_fill_clockwise(*fill_clockwise);
  };
}

// Controls, lists and sticks get a background image only when they name a sprite or a colour.
std::function<void(SceneObject&)> ReadBackground(UiFields& f) {
  const bool sprite = f.Has("sprite");
  const bool color = f.Has("color");
  // Runs even when no image is wanted, so that the fields are checked either way. A lone
  // "preserve_aspect" is validated but adds no Image.
  ImageSetup setup = ReadImage(f, false);
  return [=, wanted = sprite || color](SceneObject& o) {
    if (wanted) setup(o.AddComponent<Image>());
  };
}

// Works on the Selectable base, so buttons, toggles, sliders and input fields share it: each adds
// its own component and then passes it to the returned setter.
std::function<void(Selectable&)> ReadControl(UiFields& f) {
  const auto interactable = f.Bool("interactable");
  const auto normal = f.Colour("normal_color");
  const auto pressed = f.Colour("pressed_color");
  const auto disabled = f.Colour("disabled_color");
  return [=](Selectable& control) {
    if (interactable) control.set_interactable(*interactable);
    if (normal) control.set_normal_color(*normal);
    if (pressed) control.set_pressed_color(*pressed);
    if (disabled) control.set_disabled_color(*disabled);
  };
}

// ---- one reader per type ----

UiElementPlan ReadCanvas(UiFields& f) {
  const auto sort_order = f.Int("sort_order", -100000, 100000);
  const auto resolution = f.Vec2("reference_resolution");
  // One bad axis is enough to refuse the pair: [1920, 0] fails. Raw cannot be null in the message,
  // because Vec2 gave a value and so the key is there.
  if (resolution && !(resolution->x > 0 && resolution->y > 0)) {
    f.Fail("reference_resolution", "must be positive, not " + UiFields::Shown(*f.Raw("reference_resolution")));
  }
  const auto match = f.Number("match", 0.0f, 1.0f);
  static const std::map<std::string, CanvasScaleMode, std::less<>> kScaleModes = {
      {"match", CanvasScaleMode::Match},
      {"letterbox", CanvasScaleMode::Letterbox},
      {"stretch", CanvasScaleMode::Stretch}};
  const auto scale_mode = f.Choice("scale_mode", kScaleModes, "match, letterbox or stretch");
  return {[=](SceneObject& o) {
            auto& canvas = o.AddComponent<Canvas>();
            if (sort_order) canvas.set_sort_order(*sort_order);
            if (resolution) canvas.set_reference_resolution(*resolution);
            if (match) canvas.set_match(*match);
            if (scale_mode) canvas.set_scale_mode(*scale_mode);
          },
          {}};
}

// Both functions of this plan are empty, build as well as wire. Calling an empty std::function
// throws, so whoever runs a plan has to test each one first.
UiElementPlan ReadGroup(UiFields&) { return {}; }

// T has to be usable as an Image, since the shared setter takes an Image&; the component added is
// still a T, which is what the exact type lookup below relies on to tell a panel from an image.
template <typename T>
UiElementPlan ReadImageType(UiFields& f) {
  ImageSetup setup = ReadImage(f, true);
  return {[=](SceneObject& o) { setup(o.AddComponent<T>()); }, {}};
}

UiElementPlan ReadText(UiFields& f) {
  // "center" and "middle_center" are two names for the same alignment.
  static const std::map<std::string, TextAlignment, std::less<>> kAlignments = {
      {"upper_left", TextAlignment::UpperLeft},       {"upper_center", TextAlignment::UpperCenter},
      {"upper_right", TextAlignment::UpperRight},     {"middle_left", TextAlignment::MiddleLeft},
      {"middle_center", TextAlignment::MiddleCenter}, {"center", TextAlignment::MiddleCenter},
      {"middle_right", TextAlignment::MiddleRight},   {"lower_left", TextAlignment::LowerLeft},
      {"lower_center", TextAlignment::LowerCenter},   {"lower_right", TextAlignment::LowerRight}};
  const auto text = f.String("text");
  const auto font_size = f.Number("font_size");
  // 0 is refused as well as negative sizes, which a plain inclusive lower bound of 0 would let
  // through.
  if (font_size && !(*font_size > 0)) {
    f.Fail("font_size", "must be above 0, not " + UiFields::Shown(*f.Raw("font_size")));
  }
  const auto alignment = f.Choice("alignment", kAlignments, "one of upper_left .. lower_right");
  const auto color = f.Colour("color");
  const auto backdrop = f.Colour("backdrop");
  const auto raycast_target = f.Bool("raycast_target");
  return {[=](SceneObject& o) {
            auto& t = o.AddComponent<Text>();
            if (backdrop) t.set_backdrop(*backdrop);
            if (text) t.SetText(*text);
            if (font_size) t.set_font_size(*font_size);
            if (alignment) t.set_alignment(*alignment);
            if (color) t.set_color(*color);
            if (raycast_target) t.set_raycast_target(*raycast_target);
          },
          {}};
}

UiElementPlan ReadButton(UiFields& f) {
  auto background = ReadBackground(f);
  auto control = ReadControl(f);
  const auto outline = f.Colour("outline_color");
  return {[=](SceneObject& o) {
            background(o);
            auto& button = o.AddComponent<Button>();
            control(button);
            if (outline) button.set_outline_color(*outline);
          },
          {}};
}

UiElementPlan ReadToggle(UiFields& f) {
  auto background = ReadBackground(f);
  auto control = ReadControl(f);
  // Read before the group, because the group reference carries the claim "on" only if this toggle
  // starts on; a missing or false value gives a null claim.
  const auto is_on = f.Bool("is_on");
  // A group has one toggle on at most.
  const auto group = f.Reference("group", "toggle_group", is_on.value_or(false) ? "on" : nullptr);
  const auto checkmark = f.Reference("checkmark");
  return {[=](SceneObject& o) {
            background(o);
            auto& toggle = o.AddComponent<Toggle>();
            control(toggle);
            // Set without notifying, and before the toggle has a group, so no sibling is switched
            // off yet. That happens in the wire step, where set_group calls OnToggleOn for a
            // toggle that is on.
            if (is_on) toggle.SetIsOn(*is_on, false);
          },
          [=](SceneObject& o, const UiObjects& objects) {
            // Relies on build having put the Toggle on this object; the pointer is not tested.
            auto* toggle = o.GetComponent<Toggle>();
            if (group) toggle->set_group(Linked(objects, *group).GetComponent<ToggleGroup>());
            // set_checkmark also shows or hides the mark to match the state set in build, so the
            // mark starts out right without a change event.
            if (checkmark) toggle->set_checkmark(&Linked(objects, *checkmark));
          }};
}

UiElementPlan ReadToggleGroup(UiFields& f) {
  const auto allow_switch_off = f.Bool("allow_switch_off");
  return {[=](SceneObject& o) {
            auto& group = o.AddComponent<ToggleGroup>();
            if (allow_switch_off) group.set_allow_switch_off(*allow_switch_off);
          },
          {}};
}

UiElementPlan ReadSlider(UiFields& f) {
  auto background = ReadBackground(f);
  auto control = ReadControl(f);
  // The defaults take part in the check below: "min": 5 without a "max" compares 5 with 1 and is
  // refused. Equal ends are accepted.
  const float lo = f.Number("min").value_or(0.0f);
  const float hi = f.Number("max").value_or(1.0f);
  if (lo > hi) f.Fail("field 'min' is above field 'max'");
  const auto value = f.Number("value");
  // Both ends count as inside. With neither bound in the file the range is 0..1, so a value of 3
  // is refused.
  if (value && (*value < lo || *value > hi)) {
    f.Fail("value", "lies outside min..max, not " + UiFields::Shown(*f.Raw("value")));
  }
  const auto whole_numbers = f.Bool("whole_numbers");
  const auto fill = f.Reference("fill");
  const auto handle = f.Reference("handle");
  return {[=](SceneObject& o) {
            background(o);
            auto& slider = o.AddComponent<Slider>();
            control(slider);
            // Range and whole_numbers go in ahead of the value, so SetValue meets the slider with
            // its final limits.
            slider.SetRange(lo, hi);
            if (whole_numbers) slider.set_whole_numbers(*whole_numbers);
            if (value) slider.SetValue(*value, false);
          },
          [=](SceneObject& o, const UiObjects& objects) {
            auto* slider = o.GetComponent<Slider>();
            // The fill and handle references name no wanted type, as what is used of the target is
            // its RectTransform and not a particular element component.
            if (fill) slider->set_fill(Linked(objects, *fill).GetComponent<RectTransform>());
            if (handle) slider->set_handle(Linked(objects, *handle).GetComponent<RectTransform>());
          }};
}

UiElementPlan ReadInputField(UiFields& f) {
  auto background = ReadBackground(f);
  auto control = ReadControl(f);
  const auto text = f.String("text");
  const auto character_limit = f.Int("character_limit", 0, 100000);
  const auto placeholder = f.String("placeholder");
  // Asks for an element of type "text", because the wire step takes the Text component from the
  // target.
  const auto text_view = f.Reference("text_view", "text");
  return {[=](SceneObject& o) {
            background(o);
            auto& field = o.AddComponent<InputField>();
            control(field);
            // The limit is in place before the text is set, so set_text runs under the limit from
            // the file.
            if (character_limit) field.set_character_limit(*character_limit);
            if (placeholder) field.set_placeholder(*placeholder);
            if (text) field.set_text(*text);
          },
          [=](SceneObject& o, const UiObjects& objects) {
            if (text_view) {
              o.GetComponent<InputField>()->set_text_view(Linked(objects, *text_view).GetComponent<Text>());
            }
          }};
}

UiElementPlan ReadScrollList(UiFields& f) {
  auto background = ReadBackground(f);
  const auto spacing = f.Number("spacing");
  // Exactly four numbers, none negative; build indexes them 0 to 3 in the order left, right, top,
  // bottom.
  const auto padding = f.Numbers("padding", 4, 0.0f, "[left, right, top, bottom]");
  return {[=](SceneObject& o) {
            background(o);
            auto& list = o.AddComponent<ScrollList>();
            if (spacing) list.set_spacing(*spacing);
            if (padding) list.set_padding({(*padding)[0], (*padding)[1], (*padding)[2], (*padding)[3]});
            // The returned object is not needed here; ScrollContent below asks for it again to
            // give the list's children their parent.
            list.content();
          },
          {}};
}

UiElementPlan ReadJoystick(UiFields& f) {
  auto background = ReadBackground(f);
  // FLT_MAX leaves the radius without a practical upper limit; the bound that matters is 0.
  const auto radius = f.Number("radius", 0.0f, FLT_MAX);
  const auto handle = f.Reference("handle");
  const auto horizontal = f.String("horizontal_axis");
  const auto vertical = f.String("vertical_axis");
  return {[=](SceneObject& o) {
            background(o);
            auto& stick = o.AddComponent<VirtualJoystick>();
            if (radius) stick.set_radius(*radius);
            // set_axes takes both names at once, so naming one fills in the other:
            // "horizontal_axis": "Turn" alone gives "Turn" and "Vertical". With neither named, the
            // stick keeps its own defaults.
            if (horizontal || vertical) {
              stick.set_axes(horizontal.value_or("Horizontal"), vertical.value_or("Vertical"));
            }
          },
          [=](SceneObject& o, const UiObjects& objects) {
            if (handle) {
              o.GetComponent<VirtualJoystick>()->set_handle(Linked(objects, *handle).GetComponent<RectTransform>());
            }
          }};
}

// Needs the ScrollList to be on the object already, so it can be used once the element's build
// step has run.
SceneObject& ScrollContent(SceneObject& o) { return o.GetComponent<ScrollList>()->content(); }

}  // namespace

// Built on the first call and constant from then on, so pointers handed out by the lookups stay
// valid while the program runs. Entries name only what differs from the defaults in UiElementType.
// "group" uses typeid(void), which no component has, so looking up a component never yields it.
const std::vector<UiElementType>& UiElementTypes() {
  static const std::vector<UiElementType> types = {
      {.name = "canvas", .component = typeid(Canvas), .read = ReadCanvas, .placed = false},
      {.name = "group", .component = typeid(void), .read = ReadGroup},
      {.name = "panel", .component = typeid(Panel), .read = ReadImageType<Panel>},
      {.name = "image", .component = typeid(Image), .read = ReadImageType<Image>},
      {.name = "text", .component = typeid(Text), .read = ReadText},
      {.name = "button", .component = typeid(Button), .read = ReadButton},
      {.name = "toggle", .component = typeid(Toggle), .read = ReadToggle},
      {.name = "toggle_group", .component = typeid(ToggleGroup), .read = ReadToggleGroup},
      {.name = "slider", .component = typeid(Slider), .read = ReadSlider},
      {.name = "input_field", .component = typeid(InputField), .read = ReadInputField},
      {.name = "scroll_list",
       .component = typeid(ScrollList),
       .read = ReadScrollList,
       .clips_children = true,
       .children_parent = ScrollContent},
      {.name = "joystick", .component = typeid(VirtualJoystick), .read = ReadJoystick},
  };
  return types;
}

// The match is exact, including case; an unknown name gives null, for the caller to report.
const UiElementType* FindUiElementType(std::string_view name) {
  for (const UiElementType& type : UiElementTypes()) {
    if (type.name == name) return &type;
  }
  return nullptr;
}

// typeid on the reference gives the object's dynamic type, and base classes are not considered: a
// Panel finds "panel", while a class derived from Button but absent from the table finds null.
const UiElementType* FindUiElementType(const Component& component) {
  const std::type_index exact = typeid(component);
  for (const UiElementType& type : UiElementTypes()) {
    if (type.component == exact) return &type;
  }
  return nullptr;
}

std::string UiComponentName(std::type_index component) {
  for (const UiElementType& type : UiElementTypes()) {
    if (type.component == component) return std::string(type.name);
  }
  // Parts of every element rather than types of their own.
  if (component == typeid(CanvasGroup)) return "canvas_group";
  // A type known neither to the table nor here still gets the general word below, so messages have
  // something to print.
  if (component == typeid(RectTransform)) return "rect_transform";
  return "component";
}

}  // namespace engine
