#pragma once

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/RaycastHit.h"

namespace lm {

struct Ray;

// Base of the shapes that rays and trigger volumes see. A collider takes part in the physics
// world while it is enabled on an active object; switch it off with SetEnabled(false). Its
// object's layer (0..31) is what layer masks select.
class Collider : public Component {
  LM_ABSTRACT_COMPONENT(Collider, Component)

 public:
  Collider() = default;
  Collider(const Collider& other);
  ~Collider() override;

  // A trigger volume reports boxes that come to overlap it (OnTriggerEnter); rays hit it too.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  // The shape in world space, from the transform as it is now.
  virtual OrientedBox WorldBox() const = 0;

  // This collider alone: where the ray enters it within `maxDistance`. A ray that starts inside
  // does not hit it; a disabled collider is never hit.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Derived shapes call this when their size or centre changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class GameObject;  // tells of a new layer
  void LayerChanged();

  static constexpr uint32_t kNoProxy = 0xffffffffu;

  bool isTrigger_ = false;
  uint32_t proxy_ = kNoProxy;  // the physics world's slot while registered
};

}  // namespace lm
