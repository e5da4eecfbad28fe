#include "framework/ui/LayoutVariants.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace lm {

void LayoutVariants::Awake() {
  layout_ = ScreenLayout::Find();
  Arrange();
}

void LayoutVariants::Update() {
  if (Room() != room_) Arrange();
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

float LayoutVariants::ScaleFor(glm::vec2 room, glm::vec2 size) const {
  if (size.x <= 0.0f || size.y <= 0.0f || room.x <= 0.0f || room.y <= 0.0f) return 1.0f;
  const float fit = std::min({1.0f, room.x / size.x, room.y / size.y});
  if (!layout_ || layout_->pixelsPerUnit() <= 0.0f) return fit;
  const float thumb = std::min(1.0f, layout_->minPixelsPerUnit() / layout_->pixelsPerUnit());
  return std::max(fit, thumb);
}

void LayoutVariants::Arrange() {
  const glm::vec2 room = Room();
  Apply(Choose(room), room);
}

void LayoutVariants::Apply(int index, glm::vec2 room) {
  current = index;
  room_ = room;
  if (index < 0) return;
  const Arrangement& a = arrangements[static_cast<size_t>(index)];
  scale = ScaleFor(room, a.size);
  if (content) content->SetLocalScale({scale, scale, 1.0f});
  for (size_t i = 0; i < parts.size() && i < a.places.size(); ++i) {
    if (Transform* part = parts[i].Get()) {
      part->SetLocalPosition({a.places[i], part->localPosition().z});
    }
  }
  for (size_t i = 0; i < labels.size() && i < a.labelWidths.size(); ++i) {
    if (TextLabel* label = labels[i].Get()) label->rectSize.x = a.labelWidths[i];
  }
  if (panel) panel->UpdateBgSize(a.size);
  if (panelCollider) panelCollider->SetSize({a.size, panelCollider->size().z});
}

}  // namespace lm
