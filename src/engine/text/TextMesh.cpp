#include "engine/text/TextMesh.h"

namespace lm {

const TextLayout& TextMesh::layout() const {
  return layout_.Get(text, richText, {0.0f, alignment, lineSpacing});
}

glm::vec2 TextMesh::blockOrigin() const {
  const TextLayout& l = layout();
  const int a = static_cast<int>(anchor);
  const float column = static_cast<float>(a % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
  const float row = static_cast<float>(a / 3) * 0.5f;     // 0 upper, 0.5 middle, 1 lower
  return glm::vec2(-l.blockWidth() * column, l.blockHeight() * row) * characterSize;
}

TextBounds TextMesh::bounds() const {
  return layout().PlacedBounds(blockOrigin(), characterSize);
}

}  // namespace lm
