#pragma once

#include <glm/glm.hpp>

namespace lm {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

}  // namespace lm
