#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace lm {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      uint32_t layerMask, RaycastHit& hit) {
  const float length = glm::length(direction);
  if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance >= 0.0f)) return false;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z))
    return false;
  return Engine::Current().physics().Raycast(origin, direction / length, maxDistance, layerMask,
                                             hit);
}

}  // namespace lm
