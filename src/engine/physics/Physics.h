#pragma once

#include <cstdint>
#include <limits>

#include <glm/glm.hpp>

namespace lm {

struct RaycastHit;

// Ray queries against the colliders of the running scene. Trigger volumes are hit like any box;
// a ray that starts inside a box does not hit that box.
class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest collider that the ray from `origin` along `direction` (any length but zero)
  // enters within `maxDistance`, among those whose object's layer is in `layerMask`.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      uint32_t layerMask, RaycastHit& hit);
};

}  // namespace lm
