#include "framework/ui/LayoutVariants.h"

#include "engine/render/Camera.h"

namespace lm {

void LayoutVariants::Awake() {
  layout_ = ScreenLayout::Find();
  Arrange();
}

void LayoutVariants::Update() {
  if (Choose(Room()) != current) Arrange();
}

glm::vec2 LayoutVariants::Room() const {
  if (layout_) return layout_->safeSize();
  const Camera* camera = Camera::main();
  if (camera == nullptr) return glm::vec2(0.0f);
  const float height = 2.0f * camera->orthographicSize;
  return {height * camera->aspect(), height};
}

int LayoutVariants::Choose(glm::vec2 room) const {
  int narrowest = -1;
  for (int i = 0; i < static_cast<int>(arrangements.size()); ++i) {
    const glm::vec2 size = arrangements[static_cast<size_t>(i)].size;
    if (size.x <= room.x && size.y <= room.y) return i;
    if (narrowest < 0 || size.x < arrangements[static_cast<size_t>(narrowest)].size.x)
      narrowest = i;
  }
  return narrowest;
}

void LayoutVariants::Arrange() {
  Apply(Choose(Room()));
}

void LayoutVariants::Apply(int index) {
  current = index;
  if (index < 0) return;
  const Arrangement& a = arrangements[static_cast<size_t>(index)];
  for (size_t i = 0; i < parts.size() && i < a.places.size(); ++i) {
    if (Transform* part = parts[i].Get()) {
      part->SetLocalPosition({a.places[i], part->localPosition().z});
    }
  }
  if (panel) panel->UpdateBgSize(a.size);
  if (panelCollider) panelCollider->SetSize({a.size, panelCollider->size().z});
}

}  // namespace lm
