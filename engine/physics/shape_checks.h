#pragma once
// Refusing bad collider values with a line that names the object and the field.
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine::detail {

inline bool CheckPositive(const Component& c, const char* what, float value, float kept) {
  if (value > 0 && std::isfinite(value)) return true;
  Log::Error(std::string(what) + " on '" + c.object().name() + "' must be positive, got " + std::to_string(value) +
             "; kept " + std::to_string(kept));
  return false;
}

inline glm::vec3 AbsScale(const glm::vec3& s) { return glm::vec3(std::abs(s.x), std::abs(s.y), std::abs(s.z)); }

}  // namespace engine::detail
