#pragma once

#include <glm/glm.hpp>

namespace lm {

// An axis-aligned box, closed: points on its faces belong to it.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  bool Overlaps(const Bounds& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
           other.min.y <= max.y && min.z <= other.max.z && other.min.z <= max.z;
  }
  bool IsFinite() const;

  // Where a ray from `origin` along `direction` enters the box, when it does so within
  // `maxDistance` (in units of `direction`). A ray that starts inside, or on a face while
  // leaving, does not enter: it returns false.
  bool RayEntry(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                float& distance) const {
    return RayEntry(origin, direction, 1.0f / direction, maxDistance, distance);
  }
  // The same with 1 / direction worked out once for many boxes.
  bool RayEntry(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& inverse,
                float maxDistance, float& distance) const;
};

}  // namespace lm
