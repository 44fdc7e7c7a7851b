#pragma once
// The menu's dialogs that come up on their own (the daily gift, the training suggestion, the rating request):
// at most one shows at a time, in a fixed order whatever order they were asked for in, the next coming up once
// the one showing is closed. A dialog a person opens with a button does not queue.
#include <vector>

#include "engine/core/weak_ref.h"

namespace engine {
class SceneObject;
}

class PopupQueue {
 public:
  // The order they come up in.
  enum class Dialog { DailyGift = 0, TrainingSuggestion = 1, Rating = 2 };

  // Asks for the dialog to be shown. One that is already up when offered counts as the one showing; any other
  // waits, hidden, until nothing of the queue shows.
  void Offer(engine::SceneObject* dialog, Dialog which);
  // Brings the next dialog up once the one showing has closed; run every frame.
  void Update();
  // A dialog of the queue is up, or one is waiting.
  bool busy() const { return showing_.get() != nullptr || !waiting_.empty(); }
  void Clear();

 private:
  struct Waiting {
    engine::WeakRef<engine::SceneObject> dialog;
    Dialog which;
  };
  std::vector<Waiting> waiting_;  // in the order they come up
  engine::WeakRef<engine::SceneObject> showing_;
};
