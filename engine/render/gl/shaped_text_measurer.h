#pragma once
// Text widths from the UI's own fonts, shaped as the screen shapes them, without a GL context: what a run with
// no window (the layout report) measures with, so its decisions are those the window would make.
#include <string>
#include <string_view>

#include "engine/render/gl/font_set.h"
#include "engine/render/gl/text_shaper.h"
#include "engine/ui/text_measure.h"

namespace engine {

class ShapedTextMeasurer : public TextMeasurer {
 public:
  ShapedTextMeasurer() : shaper_(fonts_) {}
  // False with the reason when no Latin font opens.
  bool Load(const FontFiles& fonts, std::string& error) { return fonts_.Load(fonts, error); }
  float LineWidth(std::string_view line, float size) const override {
    return shaper_.Shape(line).advance * size / FontSet::kBaseSize;
  }

 private:
  FontSet fonts_;
  mutable TextShaper shaper_;
};

}  // namespace engine
