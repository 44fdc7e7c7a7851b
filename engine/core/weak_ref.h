#pragma once
// A pointer to something owned by a scene object that reads empty once that object is destroyed. Used for
// whatever can vanish under a holder, the current ball above all.
#include <memory>

namespace engine {

template <typename T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  WeakRef(T* ptr, std::weak_ptr<void> alive) : ptr_(ptr), alive_(std::move(alive)) {}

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
  T* ptr_ = nullptr;
  std::weak_ptr<void> alive_;
};

}  // namespace engine
