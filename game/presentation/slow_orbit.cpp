#include "game/presentation/slow_orbit.h"

#include <cmath>
#include <numbers>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

void SlowOrbit::PlaceAt(double seconds) {
  constexpr double kDegree = std::numbers::pi / 180.0;
  const double a = (start_degrees + degrees_per_second * seconds) * kDegree;
  // The rise goes round three times slower than the circle, so a turn never repeats the last one's heights.
  const double lift = std::sin(a / 3.0);
  const glm::vec3 at = centre + glm::vec3(static_cast<float>(std::cos(a)) * radius,
                                          height + static_cast<float>(lift) * rise,
                                          static_cast<float>(std::sin(a)) * radius);
  object().transform().set_position(at);
  object().transform().LookAt(centre);
}

void SlowOrbit::OnFrame() {
  elapsed_ += world().time().unscaled_delta_time;
  PlaceAt(elapsed_);
}
