#pragma once
// Easing curves for tweens: map linear progress 0..1 to eased progress. Every curve starts at 0 and ends at
// 1; back and elastic overshoot on the way.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// t is clamped to 0..1.
float ApplyEase(Ease ease, float t);

// Names as layout data spells them: "linear", "in_quad", "out_quad", "in_out_quad", ... "in_out_bounce".
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
