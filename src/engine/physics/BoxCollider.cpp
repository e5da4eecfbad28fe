#include "engine/physics/BoxCollider.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/object/Transform.h"

namespace lm {

void BoxCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = size;
  ShapeChanged();
}

OrientedBox BoxCollider::WorldBox() const {
  const Transform& t = transform();
  OrientedBox box;
  box.center = t.TransformPoint(center_);
  box.axes = glm::mat3_cast(t.rotation());
  // A mirrored scale turns the box over, which leaves the same box.
  box.halfExtents = glm::abs(size_ * t.lossyScale()) * 0.5f;
  return box;
}

}  // namespace lm
