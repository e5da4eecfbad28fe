#pragma once

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace lm {

// One live particle of a ParticleSystem, in world space.
struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;              // seconds since it was emitted
  float lifetime = 1.0f;         // seconds it lives
  float size = 1.0f;             // world units across, as it is now
  Color color = Color::White();  // as it is now
};

}  // namespace lm
