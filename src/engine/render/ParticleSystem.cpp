#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/object/Transform.h"

namespace lm {

void ParticleSystem::Update() {
  const float dt = Time::deltaTime();
  std::erase_if(particles_, [dt](Particle& p) {
    p.age += dt;
    return p.age >= p.lifetime;
  });
  for (Particle& p : particles_) {
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    const float t = p.age / p.lifetime;
    p.size = startSize + (endSize - startSize) * t;
    p.color = Color::Lerp(startColor, endColor, t);
  }
  if (emissionRateOverTime > 0.0f && std::isfinite(emissionRateOverTime))
    owed_ += emissionRateOverTime * dt;
  while (owed_ >= 1.0f && static_cast<int>(particles_.size()) < maxParticles) {
    Emit();
    owed_ -= 1.0f;
  }
  // What the cap kept back is dropped, not emitted in a burst later.
  owed_ = owed_ - std::floor(owed_);
}

void ParticleSystem::Burst(int count) {
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i)
    Emit();
}

void ParticleSystem::Emit() {
  std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
  Particle p;
  p.position = transform().position();
  p.velocity =
      startVelocity + velocityJitter * glm::vec3(spread(random_), spread(random_), spread(random_));
  p.lifetime = std::max(startLifetime, 1e-3f);
  p.size = startSize;
  p.color = startColor;
  particles_.push_back(p);
}

}  // namespace lm
