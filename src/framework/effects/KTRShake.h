#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"

namespace lm {

// Shakes its object from side to side for a moment, ever less, as a head shakes "no"; then it
// puts the object back, or takes it away when it was only shown to be refused.
class KTRShake : public Component {
  LM_COMPONENT(KTRShake, Component)

 public:
  float amplitude = 0.18f;  // the first swing, in world units
  float duration = 0.4f;    // seconds
  int swings = 3;           // there and back
  bool destroyWhenDone = false;

  // How far the object is off its place now.
  float GetOffset() const { return offset; }

 protected:
  void Start() override;
  void Update() override;

 private:
  glm::vec3 home{0.0f};
  float age = 0.0f;
  float offset = 0.0f;
};

}  // namespace lm
