#include "engine/physics/OrientedBox.h"

#include <cmath>

namespace lm {
namespace {

// Half the length of the box's shadow on the axis `n`.
float Radius(const OrientedBox& box, const glm::vec3& n) {
  return std::abs(glm::dot(box.axes[0], n)) * box.halfExtents.x +
         std::abs(glm::dot(box.axes[1], n)) * box.halfExtents.y +
         std::abs(glm::dot(box.axes[2], n)) * box.halfExtents.z;
}

bool SeparatedOn(const OrientedBox& a, const OrientedBox& b, const glm::vec3& n) {
  return std::abs(glm::dot(b.center - a.center, n)) > Radius(a, n) + Radius(b, n);
}

}  // namespace

Bounds OrientedBox::WorldBounds() const {
  const glm::vec3 reach = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
                          glm::abs(axes[2]) * halfExtents.z;
  return {center - reach, center + reach};
}

bool OrientedBox::IsAxisAligned() const {
  constexpr float kAligned = 1.0f - 1e-6f;
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 a = glm::abs(axes[i]);
    if (a.x < kAligned && a.y < kAligned && a.z < kAligned) return false;
  }
  return true;
}

bool OrientedBox::RayEntry(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           float& distance) const {
  // In the box's own frame the box is axis-aligned; the axes are orthonormal, so distances
  // along the ray stay the same.
  const glm::mat3 toLocal = glm::transpose(axes);
  const Bounds local{-halfExtents, halfExtents};
  return local.RayEntry(toLocal * (origin - center), toLocal * direction, maxDistance, distance);
}

bool OrientedBox::Overlaps(const OrientedBox& other) const {
  // Separating axes: the faces of each box, then the cross products of their edges (skipped
  // when two edges are parallel, where the face axes already decide).
  for (int i = 0; i < 3; ++i) {
    if (SeparatedOn(*this, other, axes[i]) || SeparatedOn(*this, other, other.axes[i]))
      return false;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const glm::vec3 n = glm::cross(axes[i], other.axes[j]);
      const float length = glm::length(n);
      if (length < 1e-5f) continue;
      if (SeparatedOn(*this, other, n / length)) return false;
    }
  }
  return true;
}

}  // namespace lm
