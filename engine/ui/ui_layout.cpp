/*
 * Turns the text of a layout file into scene objects in two stages. Read first walks the JSON
 * recursively into a tree of ElementDesc, and CheckReferences then resolves the ids that elements
 * name; both throw on bad input while the world is still untouched. After that Create makes the
 * objects parent first, Wire connects them once all of them exist, and Register gives the finished
 * UiLayout weak references by id. The builder's sets and lists belong to a single build, whereas
 * the UiLayout it returns is what callers keep for lookups and for cloning templates.
 */
#include "engine/ui/ui_layout.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "engine/core/data_json.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fields.h"

namespace engine {

using Json = nlohmann::json;

// The base class is initialized first, so the message is put together from both strings before
// they are moved into the members.
UiLayoutError::UiLayoutError(std::string file, std::string element, const std::string& detail)
    : std::runtime_error(file + ": " + (element.empty() ? std::string() : "element '" + element + "': ") + detail),
      file_(std::move(file)),
      element_(std::move(element)) {}

namespace {

// One element as read, with its children held by value. The id index stores pointers into this
// tree, so no element may be added or moved once IndexTree has run. The object pointer stays null
// until Create fills it in.
struct ElementDesc {
  std::string id;
  std::string where;  // the id, or a description for elements without one
  const UiElementType* type = nullptr;
  UiElementPlan plan;
  std::optional<std::string> tag;
  bool active = true;
  bool is_template = false;
  glm::vec2 anchor_min{0.5f}, anchor_max{0.5f}, pivot{0.5f}, size{100.0f}, position{0.0f};
  // Scale and rotation have no default here: when absent, Create leaves the transform's own values
  // alone.
  std::optional<glm::vec2> scale;
  std::optional<float> rotation;
  struct Group {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks_touches = true;
  };
  std::optional<Group> canvas_group;
  std::vector<ElementDesc> children;
  SceneObject* object = nullptr;
};

// Reads "anchor" into min and max. True when it is a preset point, which is then also the default pivot.
bool AnchorPreset(UiFields& f, glm::vec2& min, glm::vec2& max) {
  // "stretch" is no point: it spans the parent.
  static const std::map<std::string, std::optional<glm::vec2>, std::less<>> kPresets = {
      {"center", glm::vec2{0.5f, 0.5f}},    {"top", glm::vec2{0.5f, 1.0f}},
      {"bottom", glm::vec2{0.5f, 0.0f}},    {"left", glm::vec2{0.0f, 0.5f}},
      {"right", glm::vec2{1.0f, 0.5f}},     {"top_left", glm::vec2{0.0f, 1.0f}},
      {"top_right", glm::vec2{1.0f, 1.0f}}, {"bottom_left", glm::vec2{0.0f, 0.0f}},
      {"bottom_right", glm::vec2{1.0f, 0.0f}}, {"stretch", std::nullopt}};
  const Json* v = f.Raw("anchor");
  if (!v) return false;
  if (v->is_array()) {
    // The key is known to be present, so Vec2 either returns a value or throws, and the
    // dereference holds. A point given as numbers leaves the pivot at its default.
    min = max = *f.Vec2("anchor");
    return false;
  }
  // Two optionals are nested here. The outer one is set because the key exists; the inner one is
  // empty for "stretch".
  const std::optional<glm::vec2> point = *f.Choice("anchor", kPresets,
                                                   "[x, y] or one of center, top, bottom, left, right, top_left, "
                                                   "top_right, bottom_left, bottom_right, stretch");
  if (!point) {
    min = glm::vec2(0.0f);
    max = glm::vec2(1.0f);
    return false;
  }
  min = max = *point;
  return true;
}

}  // namespace

// Reads and checks the whole tree before building anything, so a bad file leaves no half-built objects.
class UiLayoutBuilder {
 public:
  UiLayoutBuilder(std::string source, World& world) : source_(std::move(source)), world_(world) {}

  // Call it once per builder: the ids seen and the references collected are not cleared, so a
  // second file sharing an id would be refused as a duplicate.
  UiLayout Build(std::string_view text, SceneObject* parent) {
    JsonFault fault;
    auto json = ParseDataJson(text, fault);
    if (!json) {
      throw UiLayoutError(source_, "", fault.path.empty() ? fault.message : fault.path + ": " + fault.message);
    }
    // Kept in a member because the field readers refer into this tree while it is being read.
    json_ = std::move(*json);
    if (!json_.is_object()) throw UiLayoutError(source_, "", "the file must hold one element (a JSON object)");
    ElementDesc root = Read(json_, "the root element", 0);
    // The last check of the file. From the next steps on objects exist in the world, so a new
    // check belongs before this point.
    CheckReferences(root);
    UiLayout layout;
    layout.source_ = source_;
    Create(root, parent);
    // The descriptions have no objects before Create has run, so the id map for wiring can't be
    // filled sooner.
    for (const auto& [id, element] : by_id_) objects_[id] = element->object;
    // A separate pass over the tree, so an element may name one that comes later in the file.
    Wire(root);
    layout.root_ = MakeWeak(root.object);
    Register(root, layout);
    return layout;
  }

 private:
  ElementDesc Read(const Json& j, const std::string& where, int depth) {
    ElementDesc desc;
    desc.where = where;
    if (!j.is_object()) throw UiLayoutError(source_, where, "an element must be a JSON object");
    UiFields f(j, source_, where, references_);
    // The id is read before the other fields, so that their errors name the element by it and not
    // by its place in the tree.
    if (const Json* id = f.Raw("id")) {
      if (!id->is_string() || id->get_ref<const std::string&>().empty()) {
        f.Fail("id", "must be a non-empty string, not " + UiFields::Shown(*id));
      }
      desc.id = id->get<std::string>();
      desc.where = ShownText(desc.id);
      f.set_where(desc.where);
      if (!seen_ids_.insert(desc.id).second) f.Fail("the id is used twice");
    }
    // Checked before the children are read, which bounds the recursion. The root has depth 0, so
    // an element at depth 24 is accepted and one at 25 is refused.
    if (depth > UiLayout::kMaxElementDepth) {
      f.Fail("elements nest more than " + std::to_string(UiLayout::kMaxElementDepth) + " deep");
    }
    const Json* type = f.Raw("type");
    if (!type || !type->is_string()) f.Fail("field 'type' is missing or not a string");
    desc.type = FindUiElementType(type->get_ref<const std::string&>());
    if (!desc.type) f.Fail("unknown type '" + ShownText(type->get_ref<const std::string&>()) + "'");

    // Needs desc.type, which decides whether placement fields are allowed at all.
    ReadCommon(f, desc);
    desc.plan = desc.type->read(f);
    // Asked for before RejectUnasked, which would otherwise refuse "children" as unknown. The
    // children themselves are read afterwards, so an unknown field of this element is reported
    // before any fault inside them.
    const Json* children = f.Raw("children");
    f.RejectUnasked(desc.type->name);
    if (children) {
      if (!children->is_array()) f.Fail("children", "must be an array, not " + UiFields::Shown(*children));
      // An id is quoted and a description is not: "child 0 of 'menu'", and below that, without an
      // id, "child 1 of child 0 of 'menu'".
      const std::string parent = desc.id.empty() ? desc.where : "'" + desc.where + "'";
      for (std::size_t i = 0; i < children->size(); ++i) {
        desc.children.push_back(Read((*children)[i], "child " + std::to_string(i) + " of " + parent, depth + 1));
      }
    }
    return desc;
  }

  // The fields every element may have; a canvas fills its parent and takes no placement.
  void ReadCommon(UiFields& f, ElementDesc& desc) {
    desc.tag = f.String("tag");
    desc.active = f.Bool("active").value_or(true);
    if (auto group = f.Object("canvas_group")) {
      ElementDesc::Group g;
      g.alpha = group->Number("alpha", 0.0f, 1.0f).value_or(1.0f);
      g.interactable = group->Bool("interactable").value_or(true);
      g.blocks_touches = group->Bool("blocks_touches").value_or(true);
      // The nested reader keeps its own notes, so the element's RejectUnasked would not catch a
      // misspelt field in here.
      group->RejectUnasked("canvas group");
      desc.canvas_group = g;
    }
    // Returning before the placement fields are asked for is what makes "anchor" or "template" on
    // a canvas an unknown field.
    if (!desc.type->placed) return;
    desc.is_template = f.Bool("template").value_or(false);
    // The preset comes first and the single fields then override it. "top_left" with "anchor_max"
    // [1, 1] gives anchors (0, 1) to (1, 1) and keeps the preset's pivot (0, 1).
    if (AnchorPreset(f, desc.anchor_min, desc.anchor_max)) desc.pivot = desc.anchor_min;
    if (auto v = f.Vec2("anchor_min")) desc.anchor_min = *v;
    if (auto v = f.Vec2("anchor_max")) desc.anchor_max = *v;
    if (auto v = f.Vec2("pivot")) desc.pivot = *v;
    // Worked out per axis from the final anchors, so it must follow the overrides. Anchors (0, 1)
    // to (1, 1) give (0, 100): no margin across the stretched width, and 100 units of height.
    desc.size = {desc.anchor_min.x == desc.anchor_max.x ? 100.0f : 0.0f,
                 desc.anchor_min.y == desc.anchor_max.y ? 100.0f : 0.0f};
    if (auto v = f.Vec2("size")) desc.size = *v;
    if (auto v = f.Vec2("position")) desc.position = *v;
    desc.scale = f.Vec2("scale");
    desc.rotation = f.Number("rotation");
  }

  // ---- references ----

  void IndexTree(ElementDesc& desc) {
    if (!desc.id.empty()) by_id_[desc.id] = &desc;
    for (auto& child : desc.children) IndexTree(child);
  }

  // In document order, so the second of two clashing elements is the one named.
  void CheckReferences(ElementDesc& root) {
    IndexTree(root);
    // The key pairs the id with the claim, so one element may be the target of several different
    // claims, but of each just once.
    std::map<std::pair<std::string, std::string>, std::string> claimed;  // (id, claim) -> who claimed it
    // Read adds an element's own references before those of its children, which gives the order
    // promised above.
    for (const UiReference& ref : references_) {
      const std::string named = ShownText(ref.id);
      const auto it = by_id_.find(ref.id);
      if (it == by_id_.end()) {
        throw UiLayoutError(source_, ref.from,
                            "field '" + ref.field + "' names '" + named + "', which is not in the file");
      }
      const std::string_view type = it->second->type->name;
      if (ref.wanted_type && type != ref.wanted_type) {
        throw UiLayoutError(source_, ref.from,
                            "field '" + ref.field + "' names '" + named + "', which is a " + std::string(type) +
                                ", not a " + ref.wanted_type);
      }
      if (ref.claim) {
        // emplace leaves an existing entry as it is, so on a clash at->second is still the first
        // claimant, and the message can name both.
        auto [at, fresh] = claimed.emplace(std::make_pair(ref.id, std::string(ref.claim)), ref.from);
        if (!fresh) {
          throw UiLayoutError(source_, ref.from,
                              std::string(type) + " '" + named + "' already has '" + at->second + "' " + ref.claim);
        }
      }
    }
  }

  // ---- building ----

  void Create(ElementDesc& desc, SceneObject* parent) {
    // An element without an id is named after its type, such as "image".
    SceneObject& o = world_.CreateObject(desc.id.empty() ? std::string(desc.type->name) : desc.id, parent);
    desc.object = &o;
    if (desc.tag) o.set_tag(*desc.tag);
    // Added before the plan's build runs, so the components added there find a RectTransform on
    // the object.
    RectTransform& rt = o.AddComponent<RectTransform>();
    if (desc.type->placed) {
      rt.set_anchors(desc.anchor_min, desc.anchor_max);
      rt.set_pivot(desc.pivot);
      rt.set_size_delta(desc.size);
      rt.set_anchored_position(desc.position);
    } else {
      rt.Stretch();
    }
    if (desc.scale) o.transform().set_local_scale({desc.scale->x, desc.scale->y, 1.0f});
    if (desc.rotation) o.transform().set_local_euler_angles({0.0f, 0.0f, *desc.rotation});
    if (desc.plan.build) desc.plan.build(o);
    if (desc.canvas_group) {
      auto& group = o.AddComponent<CanvasGroup>();
      group.set_alpha(desc.canvas_group->alpha);
      group.set_interactable(desc.canvas_group->interactable);
      group.set_blocks_touches(desc.canvas_group->blocks_touches);
    }
    // Asked for after build, since the place for the children may be an object that build has just
    // made.
    SceneObject& children_parent = desc.type->children_parent ? desc.type->children_parent(o) : o;
    for (auto& child : desc.children) Create(child, &children_parent);
    // Done after the subtree is complete. A template ends up inactive whatever "active" says, and
    // the children keep their own flags.
    if (desc.is_template || !desc.active) o.SetActive(false);
  }

  void Wire(ElementDesc& desc) {
    // Calling an empty std::function would throw, and types without references may leave this one
    // empty.
    if (desc.plan.wire) desc.plan.wire(*desc.object, objects_);
    for (auto& child : desc.children) Wire(child);
  }

  // Elements without an id can't be looked up later. The references are weak: the layout owns no
  // object, and one destroyed later is noticed at lookup.
  void Register(const ElementDesc& desc, UiLayout& layout) const {
    if (!desc.id.empty()) layout.ids_[desc.id] = UiLayout::Entry{MakeWeak(desc.object), std::string(desc.type->name)};
    for (const auto& child : desc.children) Register(child, layout);
  }

  std::string source_;
  World& world_;
  Json json_;
  std::set<std::string> seen_ids_;
  std::vector<UiReference> references_;
  std::map<std::string, ElementDesc*, std::less<>> by_id_;
  UiObjects objects_;
};

// Each call uses a fresh builder, so ids and references don't carry over between files.
UiLayout UiLayout::FromString(std::string_view json, const std::string& source, World& world, SceneObject* parent) {
  return UiLayoutBuilder(source, world).Build(json, parent);
}

// The path is tried from the working directory first and under the assets directory second. Errors
// quote the path as the caller gave it, not the resolved one.
UiLayout UiLayout::Load(const std::filesystem::path& path, World& world, SceneObject* parent) {
  std::filesystem::path resolved = path;
  std::error_code ec;
  // The error_code overload keeps a failed lookup from throwing; it counts as not existing.
  if (path.is_relative() && !std::filesystem::exists(path, ec)) {
    if (const char* assets = std::getenv("VELMORA_ASSETS"); assets && *assets) {
      const std::filesystem::path candidate = std::filesystem::path(assets) / path;
      // If the candidate is missing too, the original path stays and opening it reports the
      // failure.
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

// Sorted by id, not in file order, and includes ids whose objects have been destroyed since.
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

// Serves the wording of error messages, so an unknown id gives the neutral word "element" and
// doesn't throw.
std::string UiLayout::TypeOf(std::string_view id) const {
  const auto it = ids_.find(id);
  return it == ids_.end() ? std::string("element") : it->second.type;
}

// Templates are inactive, so the clone is switched on explicitly. The id still leads to the
// original afterwards: the clone is not registered, and its parts must be found through the
// returned object.
SceneObject& UiLayout::Instantiate(std::string_view id, SceneObject& parent) const {
  SceneObject& copy = Object(id).Clone(&parent);
  copy.SetActive(true);
  return copy;
}

}  // namespace engine
