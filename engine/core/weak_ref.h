#pragma once
// A pointer to something owned by a scene object that reads empty once that object is destroyed. Used for
// whatever can vanish under a holder, the current ball above all. Copied as part of a cloned template, it
// points at the copy of its target when the target was in the template too (see clone_map.h).
#include <memory>

#include "engine/core/clone_map.h"

namespace engine {

template <typename T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  WeakRef(T* ptr, std::weak_ptr<void> alive) : ptr_(ptr), alive_(std::move(alive)) {}
  WeakRef(const WeakRef& other) : ptr_(other.ptr_), alive_(other.alive_) { NoteForClone(); }
  WeakRef(WeakRef&& other) noexcept : ptr_(other.ptr_), alive_(std::move(other.alive_)) { NoteForClone(); }
  WeakRef& operator=(const WeakRef& other) = default;
  WeakRef& operator=(WeakRef&& other) noexcept = default;
  ~WeakRef() {
    if (CloneRecorder* recorder = CloneRecorder::Current()) recorder->Forget(this);
  }

  T* get() const { return alive_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    ptr_ = nullptr;
    alive_.reset();
  }
  bool operator==(const T* other) const { return get() == other; }

 private:
  void NoteForClone() {
    if (CloneRecorder* recorder = CloneRecorder::Current()) recorder->Note(this, &RemapField);
  }
  static void RemapField(void* field, const CloneMap& map) {
    WeakRef& ref = *static_cast<WeakRef*>(field);
    T* target = ref.get();
    if (!target) return;
    if (const CloneMap::Copy* copy = map.Find(static_cast<const void*>(target))) {
      ref.ptr_ = static_cast<T*>(copy->address);
      ref.alive_ = copy->alive;
    }
  }

  T* ptr_ = nullptr;
  std::weak_ptr<void> alive_;
};

}  // namespace engine
