/*
 * Keeps one dialog up and the rest in a sorted waiting list; weak references let either vanish
 * with its scene.
 */
#include "game/menus/popup_queue.h"

#include <algorithm>

#include "engine/core/scene_object.h"

void PopupQueue::Offer(engine::SceneObject* dialog, Dialog which) {
  if (!dialog) return;
  if (dialog->active_self() && !showing_.get()) {
    showing_ = engine::MakeWeak(dialog);
    return;
  }
  dialog->SetActive(false);
  // Stops at the first later kind, so a Rating already waiting stays behind a new
  // TrainingSuggestion and equal kinds keep their offer order.
  const auto at = std::find_if(waiting_.begin(), waiting_.end(), [which](const Waiting& w) { return w.which > which; });
  waiting_.insert(at, {engine::MakeWeak(dialog), which});
  Update();
}

void PopupQueue::Update() {
  const engine::SceneObject* up = showing_.get();
  if (up && up->active_self()) return;
  showing_.reset();
  while (!waiting_.empty()) {
    engine::SceneObject* next = waiting_.front().dialog.get();
    waiting_.erase(waiting_.begin());
    if (!next) continue;  // gone with its scene
    next->SetActive(true);
    showing_ = engine::MakeWeak(next);
    return;
  }
}

void PopupQueue::Clear() {
  waiting_.clear();
  showing_.reset();
}
