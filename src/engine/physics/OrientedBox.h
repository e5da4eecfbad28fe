#pragma once

#include <glm/glm.hpp>

#include "engine/core/Bounds.h"

namespace lm {

// A box in world space: a centre, three unit axes (the columns of `axes`) and the half size
// along each. Closed, like Bounds.
struct OrientedBox {
  glm::vec3 center{0.0f};
  glm::mat3 axes{1.0f};
  glm::vec3 halfExtents{0.0f};

  Bounds WorldBounds() const;
  // True when every axis runs along a world axis, so that the box equals its world bounds.
  bool IsAxisAligned() const;
  // As Bounds::RayEntry; `direction` is a unit vector, so `distance` is in world units.
  bool RayEntry(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                float& distance) const;
  // Whether the two boxes share a point (touching counts).
  bool Overlaps(const OrientedBox& other) const;
};

}  // namespace lm
