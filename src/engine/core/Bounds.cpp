#include "engine/core/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace lm {

bool Bounds::IsFinite() const {
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(min[i]) || !std::isfinite(max[i])) return false;
  }
  return true;
}

bool Bounds::RayEntry(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& inverse,
                      float maxDistance, float& distance) const {
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    const float o = origin[i];
    const float d = direction[i];
    if (d == 0.0f) {
      // Parallel to this pair of faces: inside the slab or never in the box.
      if (o < min[i] || o > max[i]) return false;
      continue;
    }
    float near = (min[i] - o) * inverse[i];
    float far = (max[i] - o) * inverse[i];
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    exit = std::min(exit, far);
    if (enter > exit) return false;
  }
  // enter < 0: the origin is inside (or on a face it leaves by), which does not count as a hit.
  if (!(enter >= 0.0f) || enter > maxDistance) return false;
  distance = enter;
  return true;
}

}  // namespace lm
