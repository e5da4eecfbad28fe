#include "play/CharInput.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace lm {

void CharInput::Update() {
  if (cameraInput) {
    for (int i = 0; i < Input::touchCount(); ++i) {
      const Touch touch = Input::GetTouch(i);
      const glm::vec3 from =
          cameraInput->ScreenToWorldPoint(glm::vec3(touch.position.x, touch.position.y, 0.0f));
      RaycastHit hit;
      if (Physics::Raycast(from, {0, 0, 1}, distanceFromCam + 1.0f, Physics::kAllLayers, hit) &&
          colliderInput == hit.collider) {
        isDown = true;
        SetScale(depressScale);
        return;
      }
    }
  }
  SetScale(glm::vec3(1.0f));
  isDown = false;
}

float CharInput::ViewportTop() const {
  if (!cameraInput || !colliderInput) return 0.0f;
  return cameraInput->WorldToViewportPoint(colliderInput->WorldBox().WorldBounds().max).y;
}

void CharInput::SetScale(const glm::vec3& scale) {
  if (transformParent) transformParent->SetLocalScale(scale);
}

}  // namespace lm
