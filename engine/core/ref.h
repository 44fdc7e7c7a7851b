#pragma once
// A plain pointer to another object or component that a clone follows: copied as part of a template, it points
// at the copy of its target when the target was in the template too, and at the same target otherwise (see
// clone_map.h). It reads and converts like the pointer it holds, and it does not know when its target is
// destroyed; for what can vanish under its holder use WeakRef, which clones the same way.
#include <cstddef>

#include "engine/core/clone_map.h"

namespace engine {

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* ptr) : ptr_(ptr) {}  // NOLINT: a Ref stands in for a pointer field
  Ref(const Ref& other) : ptr_(other.ptr_) { NoteForClone(); }
  Ref(Ref&& other) noexcept : ptr_(other.ptr_) { NoteForClone(); }
  Ref& operator=(const Ref& other) = default;
  Ref& operator=(Ref&& other) noexcept = default;
  Ref& operator=(T* ptr) {
    ptr_ = ptr;
    return *this;
  }
  ~Ref() {
    if (CloneRecorder* recorder = CloneRecorder::Current()) recorder->Forget(this);
  }

  T* get() const { return ptr_; }
  operator T*() const { return ptr_; }  // NOLINT: reads as the pointer
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }

 private:
  void NoteForClone() {
    if (CloneRecorder* recorder = CloneRecorder::Current()) recorder->Note(this, &RemapField);
  }
  static void RemapField(void* field, const CloneMap& map) {
    Ref& ref = *static_cast<Ref*>(field);
    if (const CloneMap::Copy* copy = map.Find(static_cast<const void*>(ref.ptr_))) {
      ref.ptr_ = static_cast<T*>(copy->address);
    }
  }

  T* ptr_ = nullptr;
};

}  // namespace engine
