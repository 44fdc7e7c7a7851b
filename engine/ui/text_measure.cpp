#include "engine/ui/text_measure.h"

#include <algorithm>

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

}  // namespace engine
