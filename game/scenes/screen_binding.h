#pragma once
// Filling a component's fields from a layout by element id. A screen's ids are the names of the fields they
// fill, so each component's fields are one table of {id, &Class::field} entries bound in one call; every id
// is looked up as the field's type, so a missing or mistyped element is the layout's UiLayoutError naming the
// file and the id, as a lookup written by hand would be.
//
// What a field gets from its element:
//   SceneObject*             the element's object
//   T* (a component type)    the element's T
//   std::vector<T*>          the element's T appended; two entries for one vector append in table order
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_layout.h"
#include "game/scenes/match_build.h"

// The entry of a field whose element has the field's own name: the name is written once, so the two cannot
// drift apart. Entries whose id differs from the field name are written out as {"id", &Class::field}.
#define UI_FIELD(Owner, field) {#field, &Owner::field}

namespace match_build {

namespace binding {

// The element `id` as a T: in the layout, or inside `clone` (a clone of one of its templates) when given.
template <typename T>
T& Element(const engine::UiLayout& layout, engine::SceneObject* clone, std::string_view id) {
  return clone ? InClone<T>(layout, *clone, id) : layout.Get<T>(id);
}

inline engine::SceneObject& ObjectElement(const engine::UiLayout& layout, engine::SceneObject* clone,
                                          std::string_view id) {
  engine::SceneObject& in_layout = layout.Object(id);
  if (!clone) return in_layout;
  engine::SceneObject* found = FindNamed(*clone, id);
  if (!found) throw engine::UiLayoutError(layout.source(), std::string(id), "is not part of the cloned template");
  return *found;
}

inline void Fill(engine::SceneObject*& field, const engine::UiLayout& layout, engine::SceneObject* clone,
                 std::string_view id) {
  field = &ObjectElement(layout, clone, id);
}

template <typename T>
void Fill(T*& field, const engine::UiLayout& layout, engine::SceneObject* clone, std::string_view id) {
  field = &Element<T>(layout, clone, id);
}

inline void Fill(engine::Ref<engine::SceneObject>& field, const engine::UiLayout& layout, engine::SceneObject* clone,
                 std::string_view id) {
  field = &ObjectElement(layout, clone, id);
}

template <typename T>
void Fill(engine::Ref<T>& field, const engine::UiLayout& layout, engine::SceneObject* clone, std::string_view id) {
  field = &Element<T>(layout, clone, id);
}

template <typename T>
void Fill(std::vector<T*>& field, const engine::UiLayout& layout, engine::SceneObject* clone, std::string_view id) {
  field.push_back(&Element<T>(layout, clone, id));
}

}  // namespace binding

// One field of Owner (or of one of its bases) and the id of the element that fills it.
template <typename Owner>
class UiField {
 public:
  template <typename Member>
    requires std::is_member_object_pointer_v<Member>
  UiField(std::string_view id, Member member)
      : id_(id),
        bind_([member](Owner& owner, const engine::UiLayout& layout, engine::SceneObject* clone,
                       std::string_view element) { binding::Fill(owner.*member, layout, clone, element); }) {}

  // Fills the field from the element `id_prefix` + id.
  void Bind(Owner& owner, const engine::UiLayout& layout, engine::SceneObject* clone,
            std::string_view id_prefix) const {
    bind_(owner, layout, clone, std::string(id_prefix) + id_);
  }

 private:
  std::string id_;
  std::function<void(Owner&, const engine::UiLayout&, engine::SceneObject*, std::string_view)> bind_;
};

template <typename Owner>
using UiFields = std::vector<UiField<Owner>>;

// Fills every field of the table from the layout, in table order; `id_prefix` goes before every id (the
// squad sheets' "squad1", "squad2").
template <typename Owner>
void BindFields(Owner& owner, const engine::UiLayout& layout, const UiFields<Owner>& fields,
                std::string_view id_prefix = {}) {
  for (const UiField<Owner>& field : fields) field.Bind(owner, layout, nullptr, id_prefix);
}

// The same from the elements inside `clone`, a clone of one of the layout's templates (a card row); each id is
// checked on the layout first, so a missing or mistyped one is reported with the file and the id.
template <typename Owner>
void BindInClone(Owner& owner, const engine::UiLayout& layout, engine::SceneObject& clone,
                 const UiFields<Owner>& fields, std::string_view id_prefix = {}) {
  for (const UiField<Owner>& field : fields) field.Bind(owner, layout, &clone, id_prefix);
}

// Elements as a T that no field of this stage holds: the controls, wired once every screen is built, and the
// groups and controls an object field stands for. Checked now, so a broken one stops the build before
// anything is wired.
template <typename T>
void Require(const engine::UiLayout& layout, const std::vector<std::string_view>& ids) {
  for (const std::string_view id : ids) layout.Get<T>(id);
}

}  // namespace match_build
