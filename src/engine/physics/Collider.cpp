#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ray.h"

namespace lm {

Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}

Collider::~Collider() {
  // Objects freed without their hooks (at engine shutdown) still leave the world.
  if (proxy_ != kNoProxy && Engine::HasCurrent()) Engine::Current().physics().Remove(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  if (proxy_ != kNoProxy) Engine::Current().physics().TriggerChanged(*this);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (!isActiveAndEnabled() || !(maxDistance >= 0.0f)) return false;
  const float length = glm::length(ray.direction);
  if (!(length > 0.0f) || !std::isfinite(length)) return false;
  const glm::vec3 direction = ray.direction / length;
  float distance = 0.0f;
  if (!WorldBox().RayEntry(ray.origin, direction, maxDistance, distance)) return false;
  hit.collider = const_cast<Collider*>(this);
  hit.distance = distance;
  hit.point = ray.origin + direction * distance;
  return true;
}

void Collider::OnEnable() {
  Engine::Current().physics().Add(*this);
}

void Collider::OnDisable() {
  if (proxy_ != kNoProxy) Engine::Current().physics().Remove(*this);
}

void Collider::LayerChanged() {
  if (proxy_ != kNoProxy) Engine::Current().physics().LayerChanged(*this);
}

void Collider::ShapeChanged() {
  if (proxy_ != kNoProxy) Engine::Current().physics().ShapeChanged(*this);
}

}  // namespace lm
