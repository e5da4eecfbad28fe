#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"

namespace lm {

class Collider;

// An on-screen movement button: down while a touch lies on its collider, and pressed in
// (scaled) while down. The level screen reads it every frame.
class CharInput : public Component {
  LM_COMPONENT(CharInput, Component)

 public:
  Ref<Camera> cameraInput;
  Ref<Collider> colliderInput;
  Ref<Transform> transformParent;
  glm::vec3 depressScale{1.0f};
  float distanceFromCam = 1.0f;  // the touch ray is this plus 1 long

  bool GetIsDown() const { return isDown; }
  // The top edge of the touch area in its camera's view, as a share of the view's height from
  // the bottom edge; 0 without a camera or a collider.
  float ViewportTop() const;

 protected:
  void Update() override;

 private:
  void SetScale(const glm::vec3& scale);

  bool isDown = false;
};

}  // namespace lm
