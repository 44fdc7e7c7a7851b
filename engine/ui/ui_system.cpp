/*
 * Walks the object tree under each active root canvas into nodes_, a flat list in draw order, and
 * answers hit tests, rectangle queries and drawing from it. Hit tests read the list backwards, so
 * the topmost element wins; drawing reads it forwards. Each finger has a Press from down to up,
 * which keeps the canvas mapping it began with and a weak reference to its handler, since handlers
 * may change or destroy UI. Normal press, drag and release calls mark the layout stale first, so
 * the next hit test places everything anew. Node pointers last only until the next Layout.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_element_types.h"

namespace engine {

namespace {
// Where ScreenCenterOf points for an element that is not on the screen: a tap there hits nothing.
constexpr glm::vec2 kOffScreen{-100000.0f, -100000.0f};
}  // namespace

// ---- canvases --------------------------------------------------------------------------------------------

void UiSystem::Register(Canvas& canvas) {
  // A canvas registered again keeps its first place in the order.
  for (const auto& r : canvases_) {
    if (r.canvas.get() == &canvas) return;
  }
  canvases_.push_back(Registered{MakeWeak(&canvas), next_order_++});
}

void UiSystem::Unregister(Canvas& canvas) {
  // Entries whose canvas has died are swept out along with the one asked for.
  std::erase_if(canvases_, [&](const Registered& r) { return !r.canvas || r.canvas.get() == &canvas; });
}

// Sorts by sort_order and settles ties by registration. Canvases with (sort_order, order) of (0,
// 5), (1, 2) and (0, 3) come out as (0, 3), (0, 5), (1, 2), the last one on top.
std::vector<Canvas*> UiSystem::root_canvases() const {
  std::vector<const Registered*> live;
  for (const auto& r : canvases_) {
    Canvas* c = r.canvas.get();
    if (c && c->active() && c->is_root()) live.push_back(&r);
  }
  std::stable_sort(live.begin(), live.end(), [](const Registered* a, const Registered* b) {
    const int sa = a->canvas->sort_order(), sb = b->canvas->sort_order();
    return sa != sb ? sa < sb : a->order < b->order;
  });
  std::vector<Canvas*> out;
  for (const Registered* r : live) out.push_back(r->canvas.get());
  return out;
}

// The mapping is worked out from the current screen size on each call, so no layout is needed
// first.
glm::vec2 UiSystem::ScreenToCanvas(const Canvas& canvas, glm::vec2 screen_point) {
  return canvas.MappingFor(Input::screen_width(), Input::screen_height()).ToCanvas(screen_point);
}

glm::vec2 UiSystem::CanvasToScreen(const Canvas& canvas, glm::vec2 canvas_point) {
  return canvas.MappingFor(Input::screen_width(), Input::screen_height()).ToScreen(canvas_point);
}

// ---- layout ----------------------------------------------------------------------------------------------

const UiSystem::ObjectInfo& UiSystem::InfoOf(SceneObject& object) {
  // A new object gets an empty entry here, which fails the test below and is filled in. References
  // into an unordered_map survive later insertions, so Visit can hold one while its recursion adds
  // more, and nodes can point at entries.
  ObjectInfo& info = info_[&object];
  const void* token = object.alive_token().get();
  // The key is only an address, which a later object may reuse after the first is destroyed; the
  // token and the expiry test tell the two apart. The component count catches components added
  // since the entry was made.
  if (info.token == token && !info.alive.expired() && info.component_count == object.components().size()) {
    return info;
  }
  info = ObjectInfo{};
  info.alive = object.alive_token();
  info.token = token;
  info.component_count = object.components().size();
  for (const auto& owned : object.components()) {
    Component* c = owned.get();
    if (auto* rt = dynamic_cast<RectTransform*>(c)) {
      // The first RectTransform counts; further ones are ignored.
      if (!info.rect) info.rect = rt;
      continue;
    }
    if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
      info.groups.push_back(g);
      continue;
    }
    // No continue here: one component may be both a Graphic and a UiElement and then belongs in
    // both lists.
    if (auto* graphic = dynamic_cast<Graphic*>(c)) info.graphics.push_back(graphic);
    if (auto* element = dynamic_cast<UiElement*>(c)) {
      info.elements.push_back(element);
      if (!info.control) info.control = dynamic_cast<Selectable*>(element);
      const UiElementType* type = FindUiElementType(*element);
      if (type && type->clips_children) info.clips = true;
    }
  }
  return info;
}

// Rebuilds nodes_ from nothing, which ends the life of every Node pointer handed out before.
void UiSystem::Layout() {
  nodes_.clear();
  // Forget objects that are gone, now and then, so the cache does not grow with every list ever filled.
  if (info_.size() > 64 && info_.size() > 2 * last_node_count_) {
    // Nodes point into this map, so entries are dropped only here, while nodes_ is empty. After a
    // layout of 100 nodes, 200 entries are left alone and 201 start a sweep.
    std::erase_if(info_, [](const auto& entry) { return entry.second.alive.expired(); });
  }
  const int w = Input::screen_width();
  const int h = Input::screen_height();
  for (Canvas* canvas : root_canvases()) {
    SceneObject& root = canvas->object();
    // Visit does not test a root for being active or pending destruction, so it is done here.
    if (!root.active_in_hierarchy() || root.destroy_pending()) continue;
    // The root rectangle starts at the canvas origin and is in canvas units. It is also the
    // outermost clip, so nothing shows or takes touches beyond the canvas.
    const UiRect full{glm::vec2(0.0f), canvas->SizeFor(w, h)};
    Inherited from;
    from.clip = full;
    Visit(root, full, from, *canvas, canvas->MappingFor(w, h), true);
  }
  last_node_count_ = nodes_.size();
  layout_valid_ = true;
  held_layout_ = false;  // whoever laid out again may have changed what the held layout showed
}

void UiSystem::EnsureLayout() {
  if (!layout_valid_) Layout();
}

void UiSystem::LayoutForQuestion() {
  if (holds_ > 0 && held_layout_) return;
  Layout();
  // Set after the call, because Layout itself clears the flag. Without a hold it stays false and
  // each question lays out again.
  held_layout_ = holds_ > 0;
}

namespace {

// A canvas point turned about the origin, in the sense the renderer turns a drawing.
glm::vec2 TurnedBy(float degrees, glm::vec2 p) {
  if (degrees == 0.0f) return p;
  const float a = glm::radians(degrees);
  const float c = std::cos(a), s = std::sin(a);
  // At 90 degrees c is 0 and s is 1, so (1, 0) goes to (0, 1).
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

}  // namespace

// Appends one node for the object and then recurses, so parents come before children and later
// siblings after earlier ones. The rectangle passes through three forms: local is unscaled and is
// what children are placed in, laid has the scales applied, and rect is moved by the ancestors'
// turn. What came from above stays in from; next goes to the children and also gives this node its
// alpha, flags and rotation.
void UiSystem::Visit(SceneObject& object, const UiRect& parent_local, const Inherited& from, const Canvas& canvas,
                     const CanvasMapping& map, bool is_root) {
  // Skipping an object skips its whole subtree, so active_self is enough: its ancestors have
  // passed the same test on the way down.
  if (!is_root && (!object.active_self() || object.destroy_pending())) return;
  const ObjectInfo& info = InfoOf(object);
  RectTransform* rt = info.rect;
  UiRect local = parent_local;
  Inherited next = from;
  // The root fills its canvas whatever its own transform says. An object without a RectTransform
  // takes its parent's rectangle, and its scale is not applied to itself or its children.
  if (!is_root && rt) {
    local = rt->ComputeLocalRect(parent_local);
    // The element and its children scale about its pivot.
    const glm::vec3& ls = object.transform().local_scale();
    const glm::vec2 own{ls.x, ls.y};
    const glm::vec2 pivot = local.min + local.size() * rt->pivot();
    // A point x lands at affine_offset + affine_scale * x, and the new offset is chosen so the
    // pivot stays put. With nothing inherited, pivot 100 and own scale 0.5, the offset is 50 and
    // the scale 0.5: 100 stays at 100 and 200 moves to 150.
    next.affine_offset = from.affine_offset + from.affine_scale * pivot * (1.0f - own);
    next.affine_scale = from.affine_scale * own;
  }
  const glm::vec2 a = next.affine_offset + next.affine_scale * local.min;
  const glm::vec2 b = next.affine_offset + next.affine_scale * local.max;
  // A negative scale swaps the corners, so min and max are sorted out again.
  const UiRect laid{glm::min(a, b), glm::max(a, b)};
  // Laid out unturned; drawn, touched and reported where the ancestors' turn carries its pivot.
  const glm::vec2 pivot = laid.min + laid.size() * (rt ? rt->pivot() : glm::vec2(0.5f));
  // This is only a shift: the rectangle keeps its size and stays upright, and hit tests use it
  // like that. The turn itself travels separately in the node's rotation for drawing.
  const glm::vec2 carried = TurnedBy(from.rotation, pivot) + from.orbit - pivot;
  const UiRect rect{laid.min + carried, laid.max + carried};
  if (rt) {
    // Written before the OnLayout hooks run, so the component already holds this layout's values
    // when they do.
    rt->canvas_rect_ = rect;
    rt->canvas_mapping_ = map;
  }
  if (!is_root && object.transform().local_rotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    // Only the turn about z counts. The orbit below is solved so the carried pivot stays fixed:
    // with no inherited turn, pivot (10, 0) and 90 degrees, it is (10, 0) - (0, 10) = (10, -10). A
    // child pivot at (20, 0) turns to (0, 20) and lands at (10, 10), still ten units from the
    // pivot.
    next.rotation += object.transform().local_euler_angles().z;
    // Its own turn is about its own pivot: its children go round that point.
    next.orbit = TurnedBy(from.rotation, pivot) + from.orbit - TurnedBy(next.rotation, pivot);
  }
  // Groups combine downwards and include the object's own: alphas of 0.5 and 0.5 give 0.25, and
  // once a flag is false no group further down can set it back to true.
  for (const CanvasGroup* g : info.groups) {
    if (!g->enabled()) continue;
    next.alpha *= g->alpha();
    next.blocks = next.blocks && g->blocks_touches();
    next.interactable = next.interactable && g->interactable();
  }
  // The clip is the one from above, so a clipping element does not cut itself, only its children.
  // The scale is made positive, since a mirrored element still has content of ordinary size.
  Node node{
      &object,    &info,       &canvas,           from.parent, map,     rect,          from.clip,
      next.alpha, next.blocks, next.interactable, false,       nullptr, next.rotation, glm::abs(next.affine_scale)};
  for (const Graphic* g : info.graphics) node.raycast = node.raycast || (g->enabled() && g->raycast_target());
  // The first enabled element that handles pointers is taken even if it is not interactable now;
  // HitTest and Resolve check that with Usable when a touch arrives.
  for (UiElement* e : info.elements) {
    if (e->enabled() && e->HandlesPointer()) {
      node.handler = e;
      break;
    }
  }
  // This is the index the node is about to get. Parents are linked by index because nodes_ may
  // move its contents as it grows.
  next.parent = static_cast<int>(nodes_.size());
  nodes_.push_back(node);

  // A layout hook may create the content of a list, or add RectTransforms to children; never components to
  // this object, so its entry stays as it is.
  for (std::size_t i = 0; i < info.elements.size(); ++i) {
    // Hooks run before the children are walked, so content they create is placed in this same
    // layout.
    if (info.elements[i]->enabled()) info.elements[i]->OnLayout(rect);
  }

  // Nested clips can only shrink: 0 to 100 inside 50 to 150 leaves 50 to 100.
  if (info.clips) next.clip = from.clip.Intersect(rect);
  // The children as they stand now (this object's hooks have run); none of theirs adds a sibling.
  const std::vector<Transform*>& children = object.transform().children();
  // The count is taken once, so children appended during the walk wait for the next layout; the
  // second test in the loop covers a list that has become shorter.
  const std::size_t child_count = children.size();
  for (std::size_t i = 0; i < child_count && i < children.size(); ++i) {
    // Children get the unscaled local rectangle, not rect. The scale and turn reach them through
    // next, and passing rect would apply both twice.
    Visit(children[i]->object(), local, next, canvas, map, false);
  }
}

// ---- hit testing -----------------------------------------------------------------------------------------

bool UiSystem::Usable(const Node& node, const UiElement& element) {
  // The group flag dates from the last layout, while the element's own state is read at the time
  // of asking.
  return node.interactable && element.enabled() && element.InteractableSelf();
}

UiRect UiSystem::TouchRect(const Node& node) const {
  UiRect reach = node.rect;
  if (least_touch_pixels_ <= 0.0f) return reach;
  // Turns pixels into canvas units; the lower bound keeps a zero scale from dividing by zero. With
  // 88 pixels at scale 2 the least side is 44 units, so a 20 by 60 control grows by 12 on each
  // side in x, and in y by max(-8, 0) = 0.
  const glm::vec2 least = glm::vec2(least_touch_pixels_) / glm::max(node.map.scale, glm::vec2(1e-6f));
  const glm::vec2 grow = glm::max((least - node.rect.size()) * 0.5f, glm::vec2(0.0f));
  reach.min -= grow;
  reach.max += grow;
  return reach;
}

namespace {

float ScreenDistance(glm::vec2 point, const UiRect& rect) {
  // Both terms are negative within the rectangle, so the distance there is 0. For a rectangle from
  // (10, 10) to (20, 20) and the point (23, 24) this gives (3, 4), a distance of 5.
  const glm::vec2 outside = glm::max(glm::max(rect.min - point, point - rect.max), glm::vec2(0.0f));
  return glm::length(outside);
}

bool IsAncestorOf(const SceneObject& ancestor, const SceneObject& object) {
  // Starts at the parent, so an object does not count as its own ancestor.
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
    if (&t->object() == &ancestor) return true;
  }
  return false;
}

}  // namespace

const UiSystem::Node* UiSystem::HitTest(glm::vec2 screen_point) {
  EnsureLayout();
  const Node* exact = nullptr;
  const Node* near = nullptr;
  float near_distance = 0.0f;
  // Back to front is topmost first. The walk collects near misses until it meets an exact hit, so
  // only controls drawn above that hit can compete with it.
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    const Node& n = *it;
    if (!n.blocks) continue;
    const glm::vec2 p = n.map.ToCanvas(screen_point);
    if (!n.clip.Contains(p)) continue;
    const bool usable = n.handler && Usable(n, *n.handler);
    // An element that neither catches touches nor can react right now is looked through, such as a
    // label whose graphic is not a raycast target.
    if (!n.raycast && !usable) continue;
    if (n.rect.Contains(p)) {
      exact = &n;
      break;
    }
    if (usable && TouchRect(n).Contains(p)) {
      // Measured in screen pixels, so controls on canvases with different scales compare fairly.
      // The strict less-than below keeps the topmost one on a tie.
      const float distance = ScreenDistance(screen_point, n.map.ToScreen(n.rect));
      if (!near || distance < near_distance) {
        near = &n;
        near_distance = distance;
      }
    }
  }
  if (!near || !exact) return exact ? exact : near;
  // On a control the finger is on it; on a surface the near control lies on (its panel, its list) or one that
  // reacts to nothing, it reaches the control.
  const UiElement* under = Resolve(*exact);
  // The near control loses only when the hit leads to a usable element that does not enclose it.
  // Next to a button in a list, a touch on the list's background goes to the button; a touch on a
  // neighbouring button stays there.
  if (under && !IsAncestorOf(under->object(), *near->object)) return exact;
  return near;
}

// Climbs the node parents, testing each level with that node's own group flags. At one level the
// first matching element wins. Null means that nothing from the hit up to the canvas can react.
UiElement* UiSystem::Resolve(const Node& node) const {
  for (const Node* n = &node; n; n = n->parent >= 0 ? &nodes_[static_cast<std::size_t>(n->parent)] : nullptr) {
    for (UiElement* e : n->info->elements) {
      if (e->HandlesPointer() && Usable(*n, *e)) return e;
    }
  }
  return nullptr;
}

// Climbs the live transforms instead of nodes_, so it does not depend on a current layout. The
// innermost taker wins, and the canvas's own object is still tried before the climb stops.
UiElement* UiSystem::DragTaker(const UiElement& pressed) const {
  const Canvas* canvas = pressed.canvas();
  for (const Transform* t = pressed.object().transform().parent(); t; t = t->parent()) {
    for (const auto& c : t->object().components()) {
      auto* e = dynamic_cast<UiElement*>(c.get());
      if (e && e->TakesOverDrags() && e->IsInteractable()) return e;
    }
    if (canvas && &t->object() == &canvas->object()) break;
  }
  return nullptr;
}

UiElement* UiSystem::HandlerAt(glm::vec2 screen_point) {
  LayoutForQuestion();
  const Node* node = HitTest(screen_point);
  // Null stands for two cases: nothing was hit, or the touch was swallowed by a graphic with
  // nothing interactable above it. ObjectAt tells them apart.
  return node ? Resolve(*node) : nullptr;
}

SceneObject* UiSystem::ObjectAt(glm::vec2 screen_point) {
  LayoutForQuestion();
  const Node* node = HitTest(screen_point);
  return node ? node->object : nullptr;
}

// Gives the upright rectangle, without the element's own turn. On false, out is left untouched.
bool UiSystem::ScreenRectOf(const SceneObject& object, UiRect& out) {
  LayoutForQuestion();
  for (const Node& n : nodes_) {
    if (n.object == &object) {
      out = n.map.ToScreen(n.rect);
      return true;
    }
  }
  return false;
}

bool UiSystem::TouchRectOf(const SceneObject& object, UiRect& out) {
  Layout();
  for (const Node& n : nodes_) {
    if (n.object == &object) {
      out = n.map.ToScreen(TouchRect(n));
      return true;
    }
  }
  return false;
}

glm::vec2 UiSystem::ScreenCenterOf(const SceneObject& object) {
  UiRect rect;
  if (ScreenRectOf(object, rect)) return rect.center();
  Log::Warning("UI element '" + object.name() + "' is not on an active canvas");
  return kOffScreen;
}

glm::vec2 UiSystem::ScreenCenterOf(const Component& element) { return ScreenCenterOf(element.object()); }

// ---- drawing ---------------------------------------------------------------------------------------------

std::vector<UiDrawItem> UiSystem::CollectDrawables() {
  Layout();
  std::vector<UiDrawItem> items;
  items.reserve(nodes_.size());
  for (const Node& n : nodes_) {
    const Selectable* control = n.info->control;
    // The tint comes from the control on this same object, so a graphic on a child object is not
    // tinted by its parent's control.
    const Color* tint = control ? &control->TintFor(Usable(n, *control)) : nullptr;
    const glm::vec2 pivot = n.info->rect ? n.info->rect->pivot() : glm::vec2(0.5f);
    const auto add = [&](UiDrawKind kind, const Graphic* graphic, Color color) {
      // Fully faded items are left out of drawing only; HitTest does not look at alpha, so their
      // nodes still take touches.
      color.a *= n.alpha;
      if (color.a <= 0.0f) return;
      UiDrawItem item;
      item.kind = kind;
      item.graphic = graphic;
      item.canvas = n.canvas;
      item.screen_rect = n.map.ToScreen(n.rect);
      item.screen_clip = n.map.ToScreen(n.clip);
      item.color = color;
      item.rotation_degrees = n.rotation;
      item.screen_pivot = item.screen_rect.min + item.screen_rect.size() * pivot;
      item.scale = n.map.scale * n.content_scale;
      items.push_back(item);
    };
    for (const Graphic* g : n.info->graphics) {
      if (!g->enabled()) continue;
      Color color = g->color();
      if (tint) color = {color.r * tint->r, color.g * tint->g, color.b * tint->b, color.a * tint->a};
      add(UiDrawKind::Graphic, g, color);
    }
    // A button's outline goes over its own background and under its label.
    if (const auto* button = dynamic_cast<const Button*>(control); button && button->enabled()) {
      add(UiDrawKind::Outline, nullptr, button->outline_color());
    }
  }
  return items;
}

// ---- routing ---------------------------------------------------------------------------------------------

void UiSystem::OnLateFrame(float) {
  // Touches are routed on this frame's layout. With no finger down, none held and nothing being typed there is
  // nothing to route, and the layout waits for whoever draws or asks for a rectangle (each lays the UI out
  // afresh): a headless match spends no time placing what nobody sees.
  if (Input::touch_count() > 0 || !presses_.empty() || focused_) {
    Layout();
    // Routing comes before typing, so when a tap ends editing, text that arrived in the same frame
    // no longer goes to the old field.
    Route();
    Typing();
    // What the handlers changed (a knob, a fill) is placed before anything is drawn or read back.
    if (!layout_valid_) Layout();
  }
  layout_valid_ = false;  // what this frame changed, and objects destroyed before anyone asks again
}

PointerEvent UiSystem::MakeEvent(const Touch& touch, const Press& press, glm::vec2 position) const {
  PointerEvent e;
  e.touch_id = touch.id;
  e.screen_position = touch.position;
  e.position = position;
  // The delta is taken against press.last, so callers build the event before they move last on.
  e.delta = position - press.last;
  e.press_position = press.press;
  return e;
}

void UiSystem::Route() {
  std::vector<Touch> touches;
  const int count = Input::touch_count();
  // The touches are copied first, so the dispatch and the sweep below work from one and the same
  // list whatever the handlers do.
  for (int i = 0; i < count; ++i) touches.push_back(Input::GetTouch(i));
  for (const Touch& t : touches) {
    switch (t.phase) {
      case TouchPhase::Began:
        Began(t);
        break;
      case TouchPhase::Moved:
        Moved(t);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Cancelled:
        Ended(t);
        break;
      default:
        break;
    }
  }
  // Touches the input state forgot (a reset) release what they held, without a click.
  for (auto it = presses_.begin(); it != presses_.end();) {
    const bool live = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == it->first; });
    if (live) {
      ++it;
      continue;
    }
    // Copied and erased before the callback, so the handler runs with this finger already let go.
    Press press = it->second;
    it = presses_.erase(it);
    if (UiElement* h = press.handler.get()) {
      Touch gone;
      // No touch stands behind this event, so its id is -1; the position is the last one known,
      // which makes the delta zero.
      gone.id = -1;
      h->OnPointerUp(MakeEvent(gone, press, press.last));
    }
  }
}

void UiSystem::Began(const Touch& touch) {
  // A touch id may begin again while its earlier press is still held. The old handler then gets
  // its release, without a click, before the new press starts.
  if (auto old = presses_.find(touch.id); old != presses_.end()) {
    Press press = old->second;
    presses_.erase(old);
    if (UiElement* h = press.handler.get()) h->OnPointerUp(MakeEvent(touch, press, press.last));
  }
  const Node* node = HitTest(touch.position);
  UiElement* handler = node ? Resolve(*node) : nullptr;
  // Copied now, because the end-edit handlers below may cause a new layout, after which node would
  // no longer be valid.
  const CanvasMapping map = node ? node->map : CanvasMapping{};
  // Editing ends wherever else the finger lands; its handlers may change the screen.
  if (focused_ && handler != focused_.get()) {
    // The end-edit handlers may destroy or disable the element just hit, so it is held weakly and
    // checked again afterwards.
    WeakRef<UiElement> keep = MakeWeak(handler);
    EndFocus();
    handler = keep.get();
    if (handler && !handler->IsInteractable()) handler = nullptr;
  }
  if (!handler) return;
  Press press;
  press.handler = MakeWeak(handler);
  press.map = map;
  press.press = press.last = map.ToCanvas(touch.position);
  // Stored before OnPointerDown, so the press already exists while the handler runs.
  presses_[touch.id] = press;
  layout_valid_ = false;
  handler->OnPointerDown(MakeEvent(touch, press, press.press));
}

void UiSystem::Moved(const Touch& touch) {
  const auto it = presses_.find(touch.id);
  if (it == presses_.end()) return;
  Press& press = it->second;
  UiElement* h = press.handler.get();
  const glm::vec2 position = press.map.ToCanvas(touch.position);
  // If the element was destroyed or stopped being interactable under the finger, the press is
  // dropped. A surviving element is told of the release, and no click can follow because Ended no
  // longer finds the press. The copy is needed since press refers into the map.
  if (!h || !h->IsInteractable()) {
    Press gone = press;
    presses_.erase(it);
    if (h) h->OnPointerUp(MakeEvent(touch, gone, position));
    return;
  }
  layout_valid_ = false;
  // The distance is measured from where the finger went down, not from the last move. At a
  // threshold of 15, a move of (9, 12) is exactly 15 and stays; anything longer hands over, if
  // there is a taker.
  if (!press.handed_over && !h->HandlesDrags() && glm::distance(position, press.press) > drag_threshold_) {
    if (UiElement* taker = DragTaker(*h)) {
      h->OnPointerUp(MakeEvent(touch, press, position));
      press.handler = MakeWeak(taker);
      press.handed_over = true;
      // The taker is treated as if it had been pressed from the start. For a press at x = 100 now
      // at 116, it gets its down at 100 and then a drag with a delta of 16, so no movement is
      // lost.
      press.last = press.press;
      taker->OnPointerDown(MakeEvent(touch, press, press.press));
      h = taker;
    }
  }
  const PointerEvent e = MakeEvent(touch, press, position);
  // Moved on after the event is built but before the callback, so the next delta starts here.
  press.last = position;
  h->OnPointerDrag(e);
}

void UiSystem::Ended(const Touch& touch) {
  const auto it = presses_.find(touch.id);
  if (it == presses_.end()) return;
  Press press = it->second;
  presses_.erase(it);
  // A cancelled touch releases its element but can never click it.
  Release(press, touch, touch.phase == TouchPhase::Ended);
}

void UiSystem::Release(Press& press, const Touch& touch, bool clickable) {
  UiElement* h = press.handler.get();
  if (!h) return;
  layout_valid_ = false;
  const glm::vec2 position = press.map.ToCanvas(touch.position);
  // A finger may move in the same frame it lifts. An element that follows drags gets that last
  // step as a drag: from 40 to 55 it sees a drag of 15, then a release with a delta of 0.
  if (position != press.last && h->IsInteractable() && h->HandlesDrags()) {
    const PointerEvent drag = MakeEvent(touch, press, position);
    press.last = position;
    h->OnPointerDrag(drag);
  }
  const PointerEvent e = MakeEvent(touch, press, position);
  // OnPointerUp may destroy the element, so it is looked up again before the click.
  WeakRef<UiElement> keep = press.handler;
  h->OnPointerUp(e);
  h = keep.get();
  if (!clickable || press.handed_over || !h || !h->IsInteractable()) return;
  // The layout was marked stale above, so this tests against the UI as the release handler left
  // it. The click needs the touch to lead to the very same element, not just to fall within its
  // rectangle.
  const Node* node = HitTest(touch.position);
  if (node && Resolve(*node) == h) h->OnPointerClick(e);
}

// ---- text input ------------------------------------------------------------------------------------------

void UiSystem::Focus(InputField* field) {
  // Focusing the field already being edited does nothing, so its editing is not ended and begun
  // again.
  if (field && field == focused_.get()) return;
  EndFocus();
  // A null or non-interactable field still ends the current editing and leaves nothing focused.
  if (!field || !field->IsInteractable()) return;
  focused_ = MakeWeak(field);
  text_input_on_ = true;
  Input::StartTextInput();
  field->BeginEdit();
}

void UiSystem::EndFocus() {
  InputField* field = focused_.get();
  // Cleared before EndEdit runs, so its handlers see no focused field and may focus another one.
  focused_.reset();
  // Tracked apart from focused_, so text input is also stopped when the field itself no longer
  // exists.
  if (text_input_on_) {
    text_input_on_ = false;
    Input::StopTextInput();
  }
  if (field) field->EndEdit();
}

void UiSystem::Typing() {
  InputField* field = focused_.get();
  if (!field) {
    if (text_input_on_) EndFocus();  // the field was destroyed while edited
    return;
  }
  if (!field->IsInteractable()) {
    EndFocus();
    return;
  }
  const std::string& typed = Input::text_input();
  const int backspaces = Input::GetKeyDown(Key::Backspace) ? 1 : 0;
  if (!typed.empty() || backspaces > 0) {
    layout_valid_ = false;
    // Applied before the finishing keys are checked, so characters arriving in the same frame as
    // Return are kept.
    field->ApplyTyping(typed, backspaces);
  }
  // All four keys end editing in the same way; Escape and Back do not undo the typed text here.
  const bool done = Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::KeypadEnter) ||
                    Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Back);
  if (done) EndFocus();
}

}  // namespace engine
