#pragma once
// How wide a text is at a size, for layout decisions (a label that does not fit its rectangle). The window's
// renderer installs a measurer that knows its font; without one (headless) an estimate from the number of
// characters serves, so headless layout never depends on a font file and stays the same from run to run.
#include <string>
#include <string_view>

namespace engine {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width of one line (no line breaks) of UTF-8 text at font size `size`, in the same units as `size`.
  virtual float LineWidth(std::string_view line, float size) const = 0;
};

// The measurer every layout decision uses from now on; null puts the estimate back. The caller keeps it alive
// while installed.
void InstallTextMeasurer(const TextMeasurer* measurer);
const TextMeasurer* InstalledTextMeasurer();

// The widest line of `text` (lines end at '\n').
float MeasureTextWidth(std::string_view text, float size);
// The size `text` is drawn at in a rectangle `width` wide: `size`, or less so that its widest line fits.
float FittedFontSize(std::string_view text, float size, float width);
// `text` broken at spaces into lines that each fit `width` at `size`, as few as will do and at most `max_lines`
// (the last then takes the rest, to be drawn smaller); lines are balanced so the last is not a lone word.
std::string BreakToFit(std::string_view text, float size, float width, int max_lines);

}  // namespace engine
