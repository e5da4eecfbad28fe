#pragma once

namespace lm {

class Transform;

// Told when the world placement of a transform changes, directly or through a parent. Caches of
// world values (the physics index) listen so that they learn of a move without scanning.
class TransformListener {
 public:
  virtual ~TransformListener() = default;
  virtual void OnTransformChanged(Transform& transform) = 0;
};

}  // namespace lm
