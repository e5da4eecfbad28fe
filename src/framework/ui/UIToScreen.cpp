#include "framework/ui/UIToScreen.h"

#include "engine/core/Application.h"
#include "engine/object/Messages.h"

namespace lm {

void UIToScreen::Start() {
  if (useStartAsUpdate) Fit();
}

void UIToScreen::Fit() {
  for (const Ref<GameObject>& o : onStartCallObjs) {
    if (o) SendMessage(*o, "OnUIToScreenStart", {}, Receiver::NotRequired);
  }
  const Camera* camera = cameraForSetup ? cameraForSetup.Get() : Camera::main();
  if (camera == nullptr) return;
  Place(*camera);
  for (const Ref<GameObject>& o : onDoneCallObjs) {
    if (o) SendMessage(*o, "OnUIToScreenDone", {}, Receiver::NotRequired);
  }
}

void UIToScreen::Place(const Camera& camera) {
  const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  const float size = camera.orthographicSize;
  for (size_t i = 0; i < screenObjsToUpdate.size(); ++i) {
    Transform* element = screenObjsToUpdate[i].Get();
    // A missing ratio is a set-up fault: it throws, and the engine logs it.
    const glm::vec2 ratio = ratioToCamSize.at(i);
    if (element == nullptr) continue;
    const glm::vec3 p = element->localPosition();
    element->SetLocalPosition(
        {useWidth ? aspect * size * ratio.x : p.x, useHeight ? ratio.y * size : p.y, p.z});
  }
}

}  // namespace lm
