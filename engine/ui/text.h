#pragma once
// A text element: the string, its size in canvas units, colour and alignment inside the element's rectangle.
// Labels do not catch touches unless asked, so a label on a button never gets in the way.
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Graphic {
 public:
  Text() { raycast_target_ = false; }

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

  float font_size() const { return font_size_; }
  // Non-positive or not-a-number sizes are ignored.
  void set_font_size(float size) {
    if (size > 0.0f) font_size_ = size;
  }
  TextAlignment alignment() const { return alignment_; }
  void set_alignment(TextAlignment alignment) { alignment_ = alignment; }
  // A plate drawn behind the letters, a little larger than they are, while there are any: a label over the 3D
  // (a pale sky, a bright stand) keeps its contrast whatever lies behind. Clear (the default) draws none.
  const Color& backdrop() const { return backdrop_; }
  void set_backdrop(const Color& color) { backdrop_ = color; }

 private:
  std::string text_;
  float font_size_ = 32.0f;
  TextAlignment alignment_ = TextAlignment::MiddleCenter;
  Color backdrop_ = Color::Clear();
};

}  // namespace engine
