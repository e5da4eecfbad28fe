#include "framework/ui/ModalPanel.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace lm {

std::vector<Ref<ModalPanel>>& ModalPanel::Shown() {
  static std::vector<Ref<ModalPanel>> shown;
  return shown;
}

void ModalPanel::OnEnable() {
  std::vector<Ref<ModalPanel>>& shown = Shown();
  std::erase_if(shown, [this](const Ref<ModalPanel>& p) { return !p || p == this; });
  shown.emplace_back(this);
}

void ModalPanel::OnDisable() {
  std::erase_if(Shown(), [this](const Ref<ModalPanel>& p) { return !p || p == this; });
}

ModalPanel* ModalPanel::Top() {
  const std::vector<Ref<ModalPanel>>& shown = Shown();
  // A panel destroyed with its scene, or on its way out, no longer holds the screen.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    ModalPanel* panel = it->Get();
    if (panel != nullptr && panel->isActiveAndEnabled()) return panel;
  }
  return nullptr;
}

bool ModalPanel::Admits(const GameObject& o) {
  const ModalPanel* top = Top();
  if (top == nullptr) return true;
  for (const Transform* t = &o.transform(); t != nullptr; t = t->parent()) {
    if (t == &top->transform()) return true;
  }
  return false;
}

bool ModalPanel::Back() {
  ModalPanel* top = Top();
  if (top == nullptr) return false;
  KTRButton3D* button = top->backButton.Get();
  if (button != nullptr && button->isActiveAndEnabled()) button->OnInputUpReceived(true);
  return true;
}

Camera* ModalPanel::ViewCamera() const {
  if (camera) return camera.Get();
  const uint32_t layer = 1u << gameObject().layer();
  const std::vector<Camera*> cameras = Camera::allCameras();
  const auto it = std::find_if(cameras.rbegin(), cameras.rend(),
                               [layer](const Camera* c) { return (c->cullingMask & layer) != 0u; });
  return it == cameras.rend() ? nullptr : *it;
}

InputReceiver* ModalPanel::ReceiverAt(glm::vec2 screenPoint) const {
  const Camera* view = ViewCamera();
  if (view == nullptr) return nullptr;
  const Ray ray = view->ScreenPointToRay(glm::vec3(screenPoint, 0.0f));
  const Collider* nearest = nullptr;
  float distance = Physics::kInfinity;
  for (const Collider* collider : gameObject().GetComponentsInChildren<Collider>()) {
    RaycastHit hit;
    if (collider->Raycast(ray, hit, distance) && hit.distance < distance) {
      nearest = collider;
      distance = hit.distance;
    }
  }
  return nearest != nullptr ? nearest->GetComponent<InputReceiver>() : nullptr;
}

}  // namespace lm
