#pragma once

#include <memory>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Particle.h"
#include "engine/render/Renderer.h"

namespace lm {

struct Sprite;

// A small emitter: particles leave the object's position at `emissionRateOverTime` per second
// and live on frame time in world space, growing or shrinking and changing colour from their
// start to their end values. The renderer system draws each live particle with `sprite`.
class ParticleSystem : public Renderer {
  LM_COMPONENT(ParticleSystem, Renderer)

 public:
  float emissionRateOverTime = 10.0f;  // particles per second; may change every frame
  float startLifetime = 1.0f;
  glm::vec3 startVelocity{0.0f, 1.0f, 0.0f};
  // Each particle's start velocity differs from startVelocity by up to this on each axis.
  glm::vec3 velocityJitter{0.0f};
  glm::vec3 gravity{0.0f};
  float startSize = 0.2f;
  float endSize = 0.2f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  int maxParticles = 200;
  std::shared_ptr<Sprite> sprite;

  const std::vector<Particle>& particles() const { return particles_; }
  // Emits `count` particles at once (as many as the cap leaves room for), whatever the rate.
  void Burst(int count);

 protected:
  void Update() override;

 private:
  void Emit();

  std::vector<Particle> particles_;
  float owed_ = 0.0f;  // particles due but not yet emitted (a fraction of one)
  std::minstd_rand random_{12345u};
};

}  // namespace lm
