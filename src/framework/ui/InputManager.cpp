#include "framework/ui/InputManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/input/Cursor.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "framework/services/Global.h"
#include "framework/ui/ModalPanel.h"

namespace lm {

void InputManager::setCustomCursor(bool state) {
  if (Global::isMobilePlatform) return;
  isCustomCursor = state;
  if (state) {
    Cursor::SetCursor(normalTex, cursorHotSpot);
  } else {
    Cursor::SetCursor(nullptr, glm::vec2(0.0f));
  }
}

void InputManager::AddInputCamera(Camera* camera) {
  if (std::find(inputCameras.begin(), inputCameras.end(), camera) == inputCameras.end())
    inputCameras.emplace_back(camera);
}

void InputManager::RemoveInputCamera(Camera* camera) {
  const auto it = std::find(inputCameras.begin(), inputCameras.end(), camera);
  if (it != inputCameras.end()) inputCameras.erase(it);
}

void InputManager::SetSingleInputCamera(Camera* camera) {
  inputCameras.clear();
  inputCameras.emplace_back(camera);
}

void InputManager::ClearInput() {
  inputTagFree = true;
  receiverHoverOn = nullptr;
  receiverDownOn = nullptr;
  receiverDownOnMissed = nullptr;
}

void InputManager::Update() {
  if (!isInputActive) return;
  const glm::vec3 mouse = Input::mousePosition();
  const glm::vec2 pointer(mouse.x, mouse.y);
  // The edges belong to the screen.
  if (pointer.x < 0.0f || pointer.y < 0.0f || pointer.x > static_cast<float>(Screen::width()) ||
      pointer.y > static_cast<float>(Screen::height()))
    return;
  CheckDown(pointer);
  CheckUp(pointer);
  if (isCustomCursor) Cursor::SetCursor(receiverDownOn ? downTex : normalTex, cursorHotSpot);
}

InputReceiver* InputManager::Pick(glm::vec2 pointer) const {
  // A panel that holds the screen catches the pointer wherever it is.
  if (const ModalPanel* top = ModalPanel::Top()) return top->ReceiverAt(pointer);
  for (auto it = inputCameras.rbegin(); it != inputCameras.rend(); ++it) {
    const Camera* camera = it->Get();
    if (camera == nullptr || !camera->gameObject().activeSelf()) continue;
    const Ray ray = camera->ScreenPointToRay(glm::vec3(pointer, 0.0f));
    const uint32_t layerMask = 1u << camera->gameObject().layer();
    RaycastHit hit;
    if (Physics::Raycast(ray.origin, ray.direction, Physics::kInfinity, layerMask, hit))
      return hit.collider->GetComponent<InputReceiver>();
  }
  return nullptr;
}

void InputManager::CheckDown(glm::vec2 pointer) {
  if (!Input::GetButton(useInputTag)) return;
  InputReceiver* pick = Pick(pointer);
  if (inputTagFree) {
    inputTagFree = false;
    if (pick != nullptr && pick->OnInputDownHit()) receiverDownOn = pick;
  }
  if (receiverDownOn && receiverDownOnMissed != receiverDownOn && receiverDownOn != pick) {
    // Kept before the call: the handler may clear the press.
    InputReceiver* pressed = receiverDownOn.Get();
    pressed->OnInputDownMiss();
    receiverDownOnMissed = pressed;
  }
}

void InputManager::CheckUp(glm::vec2 pointer) {
  if (Input::GetButton(useInputTag) || inputTagFree) return;
  inputTagFree = true;
  InputReceiver* pick = Pick(pointer);
  if (pick != nullptr && receiverDownOn == pick && receiverDownOnMissed != pick) {
    pick->OnInputUpHit();
    lastUpReceiverHit = pick;
  }
  if (InputReceiver* missed = receiverDownOnMissed.Get()) missed->OnInputUpMiss();
  receiverDownOn = nullptr;
  receiverDownOnMissed = nullptr;
}

}  // namespace lm
