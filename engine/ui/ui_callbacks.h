#pragma once
// Handlers of a UI element (clicks, value changes). Handlers are added by code when a scene is built, so a
// copy (a clone of a template) starts without any: each clone gets its own. Handlers may add or remove
// handlers, or deactivate and destroy objects, while they run. One that throws is logged and the rest run.
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine {

template <typename... Args>
class UiCallbacks {
 public:
  using Handler = std::function<void(Args...)>;

  UiCallbacks() = default;
  UiCallbacks(const UiCallbacks&) {}
  UiCallbacks& operator=(const UiCallbacks&) { return *this; }

  // Returns an id for Remove.
  int Add(Handler handler) {
    handlers_.emplace_back(++next_id_, std::move(handler));
    return next_id_;
  }
  void Remove(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
  }
  void Clear() { handlers_.clear(); }
  std::size_t size() const { return handlers_.size(); }
  bool empty() const { return handlers_.empty(); }

  void Invoke(Args... args) const {
    const auto handlers = handlers_;  // the list may change while they run
    for (const auto& [id, handler] : handlers) {
      try {
        handler(args...);
      } catch (const std::exception& e) {
        Log::Error(std::string("a UI handler failed: ") + e.what());
      }
    }
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int next_id_ = 0;
};

}  // namespace engine
