#include "framework/ui/UIToScreen.h"

#include "engine/core/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/Messages.h"
#include "framework/ui/ScreenLayout.h"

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
  const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  const float size = camera.orthographicSize;
  // The middle and the half extents of the area the ratios are of, in the camera's units.
  const float unitsPerPixel = 2.0f * size / screen.y;
  const glm::vec4 safe = ScreenLayout::safePixels();
  const glm::vec2 safeMiddle =
      (glm::vec2(safe.x, safe.y) + glm::vec2(safe.z, safe.w) * 0.5f - screen * 0.5f) *
      unitsPerPixel;
  const glm::vec2 safeHalf = glm::vec2(safe.z, safe.w) * 0.5f * unitsPerPixel;
  const glm::vec2 viewHalf = screen * 0.5f * unitsPerPixel;
  const glm::vec2 middle(withinSafeArea.x ? safeMiddle.x : 0.0f,
                         withinSafeArea.y ? safeMiddle.y : 0.0f);
  const glm::vec2 half(withinSafeArea.x ? safeHalf.x : viewHalf.x,
                       withinSafeArea.y ? safeHalf.y : viewHalf.y);
  for (size_t i = 0; i < screenObjsToUpdate.size(); ++i) {
    Transform* element = screenObjsToUpdate[i].Get();
    // A missing ratio is a set-up fault: it throws, and the engine logs it.
    const glm::vec2 ratio = ratioToCamSize.at(i);
    if (element == nullptr) continue;
    const glm::vec3 p = element->localPosition();
    const glm::vec2 at = middle + half * ratio;
    element->SetLocalPosition({useWidth ? at.x : p.x, useHeight ? at.y : p.y, p.z});
  }
}

}  // namespace lm
