#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/ui/KTRAnchor.h"

namespace lm {

// Lays a background out of a few small sprites, stretched and turned into place so that the
// whole has any width and height without distorting its corners: three pieces for a bar (left
// end, middle, right end) or nine for a box (lower-left corner, lower edge, lower-right corner,
// left edge, centre, right edge, upper-left corner, upper edge, upper-right corner). The same
// corner and edge pictures serve every side.
class DialogBgCreator : public Component {
  LM_COMPONENT(DialogBgCreator, Component)

 public:
  // Removes this component (not its object) before its first frame.
  bool destroyOnPlay = false;
  // Kept with the background's set-up; the layout does not use it.
  float pixelsPerUnit = 38.4f;
  // Lays the background out again every frame from `size`.
  bool adjustSize = false;
  glm::vec2 size{1.0f, 1.0f};
  KTRAnchor dialogAnchor = KTRAnchor::lowerCenter;
  // Exactly 3 or 9 pieces.
  std::vector<Ref<SpriteRenderer>> srBgObjs;

  void UpdateBgSize(glm::vec2 useSize);

 protected:
  void Start() override;
  void Update() override;

 private:
  void LayOutBar(float width) const;
  void LayOutBox(float width, float height) const;
  void ShiftToAnchor(float width, float height) const;
  SpriteRenderer& Piece(size_t index) const { return *srBgObjs[index]; }
};

}  // namespace lm
