#include "engine/ui/text_measure.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Bold sans glyphs average a little over half their size in advance; an estimate on the wide side makes a
// headless decision to shrink err towards room to spare.
constexpr float kEstimatedAdvance = 0.6f;

class EstimatedMeasurer : public TextMeasurer {
 public:
  float LineWidth(std::string_view line, float size) const override {
    int characters = 0;
    for (const char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
    return static_cast<float>(characters) * kEstimatedAdvance * size;
  }
};

const EstimatedMeasurer kEstimate;
const TextMeasurer* installed = nullptr;

}  // namespace

void InstallTextMeasurer(const TextMeasurer* measurer) { installed = measurer; }

const TextMeasurer* InstalledTextMeasurer() { return installed; }

float MeasureTextWidth(std::string_view text, float size) {
  const TextMeasurer& measurer = installed ? *installed : kEstimate;
  float widest = 0.0f;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    widest = std::max(widest, measurer.LineWidth(text.substr(start, end - start), size));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return widest;
}

float FittedFontSize(std::string_view text, float size, float width) {
  const float needed = MeasureTextWidth(text, size);
  if (needed <= width || needed <= 0.0f) return size;
  return std::max(0.0f, size * width / needed);
}

std::string BreakToFit(std::string_view text, float size, float width, int max_lines) {
  if (max_lines <= 1 || MeasureTextWidth(text, size) <= width) return std::string(text);
  // The fewest lines whose widest fits: with that many, each break goes at the space nearest its share of the
  // text's width, so the lines come out about equally long.
  const float whole = MeasureTextWidth(text, size);
  for (int lines = 2; lines <= max_lines; ++lines) {
    std::string out;
    std::size_t start = 0;
    for (int k = 1; k < lines && start < text.size(); ++k) {
      const float target = whole * static_cast<float>(k) / static_cast<float>(lines);
      std::size_t best = std::string_view::npos;
      float best_miss = 1e30f;
      for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] != ' ') continue;
        const float miss = std::abs(MeasureTextWidth(text.substr(0, i), size) - target);
        if (miss < best_miss) {
          best_miss = miss;
          best = i;
        }
      }
      if (best == std::string_view::npos) break;
      out.append(text.substr(start, best - start));
      out += '\n';
      start = best + 1;
    }
    out.append(text.substr(start));
    if (MeasureTextWidth(out, size) <= width || lines == max_lines) return out;
  }
  return std::string(text);
}

}  // namespace engine
