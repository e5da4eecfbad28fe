#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace lm {

// Lets a piece's picture stand on whatever ground is under its own cell: a piece is placed by
// whole cells, but a thin platform's top lies below the edge of the cell over it, so the
// picture is lowered onto the highest ground surface in the cell under the piece. Without
// ground there it stays in its cell. It follows the piece as the editor moves it.
class RestOnGround : public Component {
  LM_COMPONENT(RestOnGround, Component)

 public:
  Ref<Transform> art;
  // Where the picture lies on the piece when nothing lowers it (its place in the template).
  glm::vec3 artAt{0.0f};
  // The offsets across from the piece's position where the picture touches down.
  std::vector<float> feet{0.0f};
  // The bottom edge of the piece's own cell, from its position.
  float bottom = -0.5f;
  // How far down the surface may lie: a solid piece's top is never lower than the middle of
  // its cell, and ground further down belongs to another cell.
  float reach = 0.5f;

  // How far the picture is lowered now.
  float GetDrop() const { return drop; }
  // How far the ground under the piece lies below its cell's bottom edge, measured now.
  float MeasureDrop() const;

 protected:
  void LateUpdate() override;

 private:
  float drop = 0.0f;
};

}  // namespace lm
