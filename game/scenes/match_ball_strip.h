#pragma once
// Lays the items of the current over's ball strip out in a row, left to right in the order they were added.
// The UI has no horizontal layout group; the scoring manager only drops clones into the strip's container,
// so this keeps them from piling up on one spot. A ball whose mark is longer than a figure ("LBW", "1  NB")
// gets a wider pill, so its text is read at the strip's size; an over of many extras shrinks the whole row to
// stay inside the container rather than run out of it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/weak_ref.h"

namespace engine {
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

class MatchBallStrip : public engine::Component {
 public:
  float item_width = 52.0f;  // canvas units: one ball's circle
  float spacing = 6.0f;
  float text_margin = 14.0f;  // around a mark inside its pill

  // Places every live child; also run each frame.
  void Arrange();

 protected:
  void OnFrame() override { Arrange(); }

 private:
  // What an item's pill was measured for. The items are clones of one pill whose parts never come and go, so
  // its rectangle and mark are searched for once (a search casts every component of the clone, every frame)
  // and it is measured again only when its text or size changes.
  struct Measured {
    engine::WeakRef<engine::SceneObject> item;
    engine::RectTransform* rect = nullptr;  // lives as long as the item
    engine::WeakRef<engine::Text> mark;
    std::string text;
    float font_size = 0.0f;
    float width = 0.0f;
  };
  // The entry of the index-th live item, found again or made afresh.
  Measured& EntryOf(engine::SceneObject& item, std::size_t index);
  std::vector<Measured> measured_;
};
