#pragma once
// Lays out every canvas and routes touches to elements, once per frame in the late frame (after animation,
// so tweened UI is placed where it is drawn). It also works at time scale 0: paused screens stay usable.
//
// Draw order is hierarchy order (a parent under its children, later siblings on top); root canvases stack by
// sort order. A touch that goes down is hit-tested from the top: the first active element under it that
// either catches touches (a graphic marked as a raycast target) or reacts to them and is interactable stops
// the search. Elements under a canvas group that does not block touches are passed over, and so is what a
// scrolling list has scrolled out of view. From the element hit, the touch goes to the nearest interactable
// element reacting to touches on the way up (a label's button); if there is none, the touch is simply
// swallowed. A disabled button therefore neither clicks nor lets the touch reach what lies behind it.
//
// A finger is broad: a control smaller than least_touch_pixels() on a side is also reached a little beyond its
// edges, out to that size around its middle. A touch on a control still goes to that control; one that lands
// on a surface under them (a panel, a list) or on nothing goes to the nearest control whose margin it is in.
//
// The element pressed gets the drags and the release; it is clicked when the release lands on it again. A
// drag of more than drag_threshold() canvas units moves over to an enclosing element that takes over drags
// (a scrolling list), unless the element pressed follows drags itself (a slider, a stick); the element first
// pressed is then released without a click. Input fields take typed text while focused.
#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/system.h"
#include "engine/core/weak_ref.h"
#include "engine/input/touch.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectTransform;
class Selectable;
class InputField;
class SceneObject;
class World;

// What a draw item is: a graphic, or the outline of a button (its rectangle's border, in the outline colour;
// graphic is null).
enum class UiDrawKind { Graphic, Outline };

// One thing to draw, in draw order, in screen pixels.
struct UiDrawItem {
  UiDrawKind kind = UiDrawKind::Graphic;
  const Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;
  UiRect screen_rect;
  UiRect screen_clip;          // nothing outside is drawn (scrolling lists, a letterboxed canvas)
  Color color;                 // the graphic's colour times its control's tint; alpha times the canvas groups
  float rotation_degrees = 0;  // about screen_pivot
  glm::vec2 screen_pivot{0.0f};
  // Screen pixels per canvas unit of the element's content: the canvas's scale times the transform scales on the
  // way down (a text's glyphs, a sprite's corners).
  glm::vec2 scale{1.0f};
  bool operator==(const UiDrawItem&) const = default;
};

// The least side of a control a finger reaches reliably, in the screen's points (CSS pixels on a phone's page):
// the touch platforms' guidelines.
inline constexpr float kLeastTouchPoints = 44.0f;

class UiSystem : public System {
 public:
  const char* name() const override { return "ui"; }
  // After tweens (50), animation (100) and the camera brain (200): the UI is placed where it was moved to.
  static constexpr int kOrder = 250;

  explicit UiSystem(World& /*world*/) {}
  int order() const override { return kOrder; }
  void OnLateFrame(float dt) override;
  unsigned hooks() const override { return kLateFrameHook; }

  // Places every element of every active root canvas for the current screen size.
  void Layout();

  // While a hold is alive, the questions below lay the UI out once and answer every later one from that
  // layout: for a reader that changes nothing between its questions (a scripted player looking at the screen
  // and queueing his touches), which would otherwise have the whole UI laid out again for each. Holds nest;
  // the layout is fresh again once the outermost ends.
  class LayoutHold {
   public:
    explicit LayoutHold(UiSystem& ui) : ui_(ui) { ++ui_.holds_; }
    ~LayoutHold() {
      if (--ui_.holds_ == 0) ui_.held_layout_ = false;
    }
    LayoutHold(const LayoutHold&) = delete;
    LayoutHold& operator=(const LayoutHold&) = delete;

   private:
    UiSystem& ui_;
  };

  // Hit testing at a screen point, on a fresh layout.
  UiElement* HandlerAt(glm::vec2 screen_point);
  // The object whose element stopped the search (a handler's object or a blocking graphic's), or null.
  SceneObject* ObjectAt(glm::vec2 screen_point);

  // Where an element is on the screen after a fresh layout, for scripted taps. An object that is not on an
  // active canvas has no rectangle: ScreenCenterOf then gives a point off the screen, where a tap hits nothing.
  bool ScreenRectOf(const SceneObject& object, UiRect& out);
  // Where a finger reaches a control, in screen pixels: its rectangle grown to the least touch size (before any
  // neighbour's share of the margin). False for an object that is not on an active canvas.
  bool TouchRectOf(const SceneObject& object, UiRect& out);
  glm::vec2 ScreenCenterOf(const SceneObject& object);
  glm::vec2 ScreenCenterOf(const Component& element);

  static glm::vec2 ScreenToCanvas(const Canvas& canvas, glm::vec2 screen_point);
  static glm::vec2 CanvasToScreen(const Canvas& canvas, glm::vec2 canvas_point);

  std::vector<UiDrawItem> CollectDrawables();

  InputField* focused_field() const { return focused_.get(); }
  // Ends editing of the focused field (its end-edit handlers run), then focuses `field` if it is interactable.
  void Focus(InputField* field);

  // Canvas units.
  float drag_threshold() const { return drag_threshold_; }
  void set_drag_threshold(float units) { drag_threshold_ = units < 0 ? 0 : units; }
  // Screen pixels; 0 (the default, and what tests drive) reaches a control only within its rectangle. A window
  // sets kLeastTouchPoints at its pixels to a point.
  float least_touch_pixels() const { return least_touch_pixels_; }
  void set_least_touch_pixels(float pixels) { least_touch_pixels_ = pixels > 0.0f ? pixels : 0.0f; }

  // Root canvases in draw order.
  std::vector<Canvas*> root_canvases() const;
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

 private:
  // The UI components of one object, found once: casting every component of every element every frame costs
  // more than all the rest of the layout. An entry is trusted only while its object lives and has the same
  // number of components (components are only ever added).
  struct ObjectInfo {
    std::weak_ptr<void> alive;
    const void* token = nullptr;
    std::size_t component_count = 0;
    RectTransform* rect = nullptr;
    std::vector<CanvasGroup*> groups;
    std::vector<Graphic*> graphics;
    std::vector<UiElement*> elements;
    Selectable* control = nullptr;
    bool clips = false;  // its children show only inside it (a scrolling list; see UiElementType)
  };
  struct Node {
    SceneObject* object;
    const ObjectInfo* info;
    const Canvas* canvas;
    int parent;         // index in nodes_, -1 for a canvas
    CanvasMapping map;  // canvas units to screen pixels
    UiRect rect;        // canvas units
    UiRect clip;        // canvas units
    float alpha;        // canvas groups
    bool blocks;        // canvas groups
    bool interactable;  // canvas groups
    bool raycast;       // a raycast-target graphic
    UiElement* handler;
    float rotation;
    glm::vec2 content_scale;  // the transform scales down to here
  };
  struct Press {
    WeakRef<UiElement> handler;
    CanvasMapping map;
    glm::vec2 press{0.0f};  // canvas units
    glm::vec2 last{0.0f};
    bool handed_over = false;
  };
  struct Registered {
    WeakRef<Canvas> canvas;
    std::uint64_t order;
  };

  struct Inherited {
    glm::vec2 affine_scale{1.0f};
    glm::vec2 affine_offset{0.0f};
    UiRect clip;
    float alpha = 1.0f;
    bool blocks = true;
    bool interactable = true;
    // The turn of the rotated ancestors as one rigid motion of canvas points, p -> R(rotation) p + orbit, so a
    // child of a turned element (a prize on the wheel) goes round its pivot instead of staying where it was laid.
    float rotation = 0.0f;
    glm::vec2 orbit{0.0f};
    int parent = -1;
  };
  const ObjectInfo& InfoOf(SceneObject& object);
  void Visit(SceneObject& object, const UiRect& parent_local, const Inherited& from, const Canvas& canvas,
             const CanvasMapping& map, bool is_root);
  static bool Usable(const Node& node, const UiElement& element);
  const Node* HitTest(glm::vec2 screen_point);
  UiRect TouchRect(const Node& node) const;  // canvas units
  UiElement* Resolve(const Node& node) const;
  UiElement* DragTaker(const UiElement& pressed) const;
  void EnsureLayout();
  // A fresh layout for a question, or the held one (see LayoutHold).
  void LayoutForQuestion();
  void Route();
  void Began(const Touch& touch);
  void Moved(const Touch& touch);
  void Ended(const Touch& touch);
  void Release(Press& press, const Touch& touch, bool clickable);
  void EndFocus();
  void Typing();
  PointerEvent MakeEvent(const Touch& touch, const Press& press, glm::vec2 position) const;

  std::vector<Registered> canvases_;
  std::uint64_t next_order_ = 0;
  std::vector<Node> nodes_;
  std::unordered_map<const SceneObject*, ObjectInfo> info_;
  std::size_t last_node_count_ = 0;
  bool layout_valid_ = false;
  int holds_ = 0;
  bool held_layout_ = false;  // laid out under the current hold
  bool text_input_on_ = false;
  std::map<int, Press> presses_;
  WeakRef<InputField> focused_;
  float drag_threshold_ = 15.0f;
  float least_touch_pixels_ = 0.0f;
};

}  // namespace engine
