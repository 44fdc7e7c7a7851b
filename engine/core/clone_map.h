#pragma once
// How a clone finds every reference into the tree it copied, without a list per component.
//
// A reference field that a clone must follow is a `Ref<T>` (engine/core/ref.h) or a `WeakRef<T>`. While
// SceneObject::Clone copies a component, a CloneRecorder is current on the thread, and every such field the
// copy constructs (members, members of members, the elements of a container) notes its own address with it.
// Once the whole tree exists, the clone points each noted field that names something inside the template at
// that thing's copy; a field naming something outside stays shared. A field destroyed before then (a
// temporary inside a hand-written copy constructor) takes its note back. So declaring the field's type is the
// whole declaration: there is nothing to forget per class.
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Source-to-copy lookup of one clone: objects, transforms and components of the template.
class CloneMap {
 public:
  struct Copy {
    void* address = nullptr;
    std::shared_ptr<void> alive;  // the copy's object's token, for weak handles
  };
  void Add(const void* source, void* copy, std::shared_ptr<void> alive) {
    map_[source] = Copy{copy, std::move(alive)};
  }
  // The copy of source if it was part of the cloned tree, else null.
  const Copy* Find(const void* source) const {
    const auto it = map_.find(source);
    return it == map_.end() ? nullptr : &it->second;
  }

 private:
  std::unordered_map<const void*, Copy> map_;
};

// The reference fields copied while it is current, remapped together once the clone's tree is complete.
class CloneRecorder {
 public:
  using Remap = void (*)(void* field, const CloneMap& map);

  CloneRecorder() = default;
  CloneRecorder(const CloneRecorder&) = delete;
  CloneRecorder& operator=(const CloneRecorder&) = delete;

  // The recorder of the copy under way on this thread, if any.
  static CloneRecorder* Current() { return current_; }

  // Makes this recorder current for the life of the scope (one component's copy).
  class Scope {
   public:
    explicit Scope(CloneRecorder& recorder) : previous_(current_) { current_ = &recorder; }
    ~Scope() { current_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    CloneRecorder* previous_;
  };

  void Note(void* field, Remap remap) { fields_.push_back({field, remap}); }
  void Forget(void* field) {
    const auto it = std::find_if(fields_.rbegin(), fields_.rend(), [&](const Field& f) { return f.field == field; });
    if (it != fields_.rend()) fields_.erase(std::next(it).base());
  }
  void RemapAll(const CloneMap& map) {
    for (const Field& f : fields_) f.remap(f.field, map);
    fields_.clear();
  }

 private:
  struct Field {
    void* field;
    Remap remap;
  };
  static inline thread_local CloneRecorder* current_ = nullptr;
  std::vector<Field> fields_;
};

}  // namespace engine
