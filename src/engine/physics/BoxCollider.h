#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace lm {

// A box around `center` (in the object's own space) with edges `size` long, turned and scaled
// with its transform: an oriented box in world space.
class BoxCollider : public Collider {
  LM_COMPONENT(BoxCollider, Collider)

 public:
  glm::vec3 center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  // The declared size, before the transform's scale.
  glm::vec3 size() const { return size_; }
  void SetSize(const glm::vec3& size);

  OrientedBox WorldBox() const override;

 private:
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
};

}  // namespace lm
