#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextLayoutCache.h"

namespace lm {

// Which point of a text block lies at its object's origin.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A text drawn in the world at its object's transform, in the colour of its material
// ("_Color"). No wrapping: lines break only where the text has line feeds.
class TextMesh : public Renderer {
  LM_COMPONENT(TextMesh, Renderer)

 public:
  std::string text;
  float characterSize = 1.0f;  // world units per em of the font
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  float lineSpacing = 1.0f;
  bool richText = true;

  // Always up to date with the fields; made again when one of them changed.
  const TextLayout& layout() const;
  // The block's top-left corner in the object's own units (y up).
  glm::vec2 blockOrigin() const;
  // The text's extent in the object's own units (before the transform's scale).
  TextBounds bounds() const;

 private:
  mutable TextLayoutCache layout_;
};

}  // namespace lm
