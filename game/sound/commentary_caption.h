#pragma once
// The line the commentator is saying, shown as a caption while it plays and hidden once it ends; a newer line
// replaces it at once. The stored "captions" key switches captions off with 0 (absent, or any other value,
// means on); it is read when the caption is created, like the commentary's language. A line too long for the
// box at its size is broken into two and the box grows a line taller for it, rather than squeezing the text.
#include <string>
#include <unordered_map>

#include "engine/core/component.h"

namespace engine {
class AudioClip;
class SceneObject;
class Text;
}  // namespace engine

class CommentaryCaption : public engine::Component {
 public:
  engine::SceneObject* box = nullptr;  // shown with the text, behind it
  engine::Text* text = nullptr;
  std::unordered_map<std::string, std::string> lines;  // the text of every line by its clip's name

  bool captions_on() const { return on_; }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void Show(const engine::AudioClip* clip);

  bool on_ = true;
  const engine::AudioClip* shown_ = nullptr;
  float box_height_ = 0.0f;  // the box's own height, for one line
};
