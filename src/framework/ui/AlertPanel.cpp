#include "framework/ui/AlertPanel.h"

#include <algorithm>

namespace lm {

void AlertPanel::Fit() {
  if (!camera) return;
  const float aspect = camera->aspect();
  if (!(aspect > 0.0f)) return;
  const auto across = [&](const Arrangement& a) { return a.panelSize.x / 2 + margin; };
  const bool useNarrow = across(wide) > leastCameraSize * aspect;
  const Arrangement& a = useNarrow ? narrow : wide;
  camera->orthographicSize =
      std::max({leastCameraSize, across(a) / aspect, a.panelSize.y / 2 + margin});
  if (useNarrow != narrowInUse_) {
    narrowInUse_ = useNarrow;
    Arrange(a);
  }
}

void AlertPanel::Arrange(const Arrangement& a) {
  if (background) background->UpdateBgSize(a.panelSize);
  if (shield) shield->SetSize({a.panelSize, shield->size().z});
  const auto place = [](Component* part, glm::vec2 at) {
    if (part == nullptr) return;
    const float z = part->transform().localPosition().z;
    part->transform().SetLocalPosition({at, z});
  };
  if (textTitle) {
    place(textTitle.Get(), a.titleAt);
    textTitle->rectSize = a.titleBox;
  }
  if (textMessage) {
    place(textMessage.Get(), a.messageAt);
    textMessage->rectSize = a.messageBox;
  }
  place(btnOk.Get(), a.okAt);
}

}  // namespace lm
