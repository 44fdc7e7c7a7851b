#pragma once
// A component's place in the engine system that serves it (the render lists, the physics world, the cameras,
// the animators), held exactly while the component is active: the component joins from OnActivate and leaves
// from OnDeactivate, and its destruction leaves too. A copy (a cloned template) starts outside, so a
// component's copy constructor has nothing to leave out for it. The system comes from the component's world and
// offers Add(Owner&) and Remove(Owner&).
//
// Declare it as the owner's last member: it is then destroyed first, while everything Remove may read is alive.
#include <utility>

namespace engine {

template <typename Owner, typename System>
class SystemMembership {
 public:
  SystemMembership() = default;
  SystemMembership(const SystemMembership& /*other*/) {}
  SystemMembership& operator=(const SystemMembership&) = delete;
  ~SystemMembership() { Leave(); }

  void Join(Owner& owner) {
    if (system_) return;
    owner_ = &owner;
    system_ = &owner.world().template GetSystem<System>();
    // Taken here, where the system's type is complete: the owner's header only names it.
    remove_ = [](System& system, Owner& member) { system.Remove(member); };
    system_->Add(owner);
  }
  void Leave() {
    if (System* system = std::exchange(system_, nullptr)) remove_(*system, *owner_);
  }
  // For a system that ends before its members (a world torn down): they no longer reach it.
  void Forget() { system_ = nullptr; }

  // The system while the component is a member, else null.
  System* system() const { return system_; }
  System* operator->() const { return system_; }
  explicit operator bool() const { return system_ != nullptr; }

 private:
  Owner* owner_ = nullptr;
  System* system_ = nullptr;
  void (*remove_)(System&, Owner&) = nullptr;
};

}  // namespace engine
