#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::set_fill_amount(float amount) {
  if (std::isnan(amount)) return;
  fill_amount_ = std::clamp(amount, 0.0f, 1.0f);
}

UiRect Image::DrawRect(const UiRect& rect) const {
  if (!preserve_aspect_ || !sprite_ || sprite_->width <= 0 || sprite_->height <= 0) return rect;
  const glm::vec2 size = rect.size();
  if (size.x <= 0 || size.y <= 0) return rect;
  const float aspect = sprite_->width / sprite_->height;
  glm::vec2 fitted = size;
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

}  // namespace engine
