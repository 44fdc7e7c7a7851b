#pragma once
// Static multicast events. Subscribing returns a token that unsubscribes when dropped. Raising is synchronous,
// in subscription order; handlers added during a raise wait for the next raise, handlers removed during a raise
// are skipped if their turn has not come yet.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
  ~Subscription() { Reset(); }
  Subscription(Subscription&& other) noexcept : unsubscribe_(std::exchange(other.unsubscribe_, {})) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      unsubscribe_ = std::exchange(other.unsubscribe_, {});
    }
    return *this;
  }
  // A copied component must not share its original's subscriptions: copies start unsubscribed.
  Subscription(const Subscription&) {}
  Subscription& operator=(const Subscription& other) {
    if (this != &other) Reset();
    return *this;
  }
  void Reset() {
    if (unsubscribe_) std::exchange(unsubscribe_, {})();
  }
  bool active() const { return static_cast<bool>(unsubscribe_); }

 private:
  std::function<void()> unsubscribe_;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    const std::size_t id = ++state_->next_id;
    state_->slots.push_back(Slot{id, std::move(handler), true});
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto state = weak.lock()) state->Remove(id);
    });
  }

  void Raise(Args... args) {
    auto state = state_;  // keeps the slots alive even if a handler drops the last token
    ++state->raising;
    const std::size_t count = state->slots.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!state->slots[i].live) continue;
      Handler handler = state->slots[i].handler;  // the vector may grow while it runs
      handler(args...);
    }
    if (--state->raising == 0) state->Compact();
  }

  bool HasSubscribers() const {
    for (const auto& slot : state_->slots) {
      if (slot.live) return true;
    }
    return false;
  }
  std::size_t SubscriberCount() const {
    std::size_t n = 0;
    for (const auto& slot : state_->slots) n += slot.live ? 1 : 0;
    return n;
  }

 private:
  struct Slot {
    std::size_t id;
    Handler handler;
    bool live;
  };
  struct State {
    std::vector<Slot> slots;
    std::size_t next_id = 0;
    int raising = 0;
    void Remove(std::size_t id) {
      for (auto& slot : slots) {
        if (slot.id == id) slot.live = false;
      }
      if (raising == 0) Compact();
    }
    void Compact() {
      std::erase_if(slots, [](const Slot& s) { return !s.live; });
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
