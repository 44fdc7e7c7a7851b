/*
 * Works out the geometry for aspect fitting and partial fills. DrawRect fits the picture,
 * FilledRect cuts straight fills and RadialFillFan builds a sweep in fractions of a rectangle;
 * none of them changes the image.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace engine {

void Image::set_fill_amount(float amount) {
  if (std::isnan(amount)) return;
  fill_amount_ = std::clamp(amount, 0.0f, 1.0f);
}

UiRect Image::DrawRect(const UiRect& rect, float picture_aspect) const {
  if (!preserve_aspect_ || !sprite_) return rect;
  const bool sized = sprite_->width > 0 && sprite_->height > 0;
  const float aspect = sized ? sprite_->width / sprite_->height : picture_aspect;
  const glm::vec2 size = rect.size();
  // Written as a negation so that a not-a-number aspect also falls back to the whole rectangle, as
  // the default 0 does.
  if (!(aspect > 0.0f) || size.x <= 0 || size.y <= 0) return rect;
  glm::vec2 fitted = size;
  // A 200 by 100 rectangle with aspect 1 is too wide: its width shrinks to 100, centred.
  if (size.x / size.y > aspect) {
    fitted.x = size.y * aspect;
  } else {
    fitted.y = size.x / aspect;
  }
  const glm::vec2 min = rect.center() - fitted * 0.5f;
  return {min, min + fitted};
}

UiRect Image::FilledRect(const UiRect& rect) const {
  UiRect r = rect;
  const glm::vec2 size = rect.size();
  if (fill_method_ == FillMethod::Horizontal) {
    // Origins other than 1 count as 0. At 0.25, x from 0 to 200 becomes 0 to 50, or 150 to 200 for
    // origin 1.
    if (fill_origin_ == 1) {
      r.min.x = rect.max.x - size.x * fill_amount_;
    } else {
      r.max.x = rect.min.x + size.x * fill_amount_;
    }
  } else if (fill_method_ == FillMethod::Vertical) {
    if (fill_origin_ == 1) {
      r.min.y = rect.max.y - size.y * fill_amount_;
    } else {
      r.max.y = rect.min.y + size.y * fill_amount_;
    }
  }
  return r;
}

std::vector<glm::vec2> Image::RadialFillFan() const {
  std::vector<glm::vec2> fan;
  if (fill_amount_ <= 0.0f) return fan;
  // Angles in degrees, counter-clockwise from +x. The origins are the top, right, bottom and left edge
  // centres, so the sweep meets a corner at 45, 135, 225 and 315 degrees from its start whatever the origin.
  static constexpr float kOriginAngle[] = {90.0f, 0.0f, 270.0f, 180.0f};
  const float start = kOriginAngle[fill_origin_];
  const float direction = fill_clockwise_ ? -1.0f : 1.0f;
  const float sweep = fill_amount_ * 360.0f;
  const auto border_point = [&](float swept) {
    const float a = glm::radians(start + direction * swept);
    const glm::vec2 d{std::cos(a), std::sin(a)};
    // Dividing by the larger component pushes the circle point out to the square's border: 45
    // degrees gives (1,1).
    const glm::vec2 on_square = d / std::max(std::abs(d.x), std::abs(d.y));
    return on_square * 0.5f + 0.5f;
  };
  fan.push_back({0.5f, 0.5f});
  fan.push_back(border_point(0.0f));
  for (const float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // Strictly less, so a sweep of exactly 45 degrees does not add that corner twice.
    if (corner < sweep) fan.push_back(border_point(corner));
  }
  fan.push_back(border_point(sweep));
  return fan;
}

}  // namespace engine
