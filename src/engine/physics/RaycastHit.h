#pragma once

#include <glm/glm.hpp>

namespace lm {

class Collider;

// What a ray met first. `collider` is valid for the rest of the call that asked.
struct RaycastHit {
  Collider* collider = nullptr;
  float distance = 0.0f;
  glm::vec3 point{0.0f};
};

}  // namespace lm
