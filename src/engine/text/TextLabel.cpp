#include "engine/text/TextLabel.h"

namespace lm {

const TextLayout& TextLabel::layout() const {
  const bool wraps = enableWordWrapping && rectSize.x > 0.0f && fontSize > 0.0f;
  return layout_.Get(text, richText,
                     {wraps ? rectSize.x / fontSize : 0.0f, alignment, lineSpacing});
}

glm::vec2 TextLabel::blockOrigin() const {
  const TextLayout& l = layout();
  const float width = l.blockWidth() * fontSize;
  const float height = l.blockHeight() * fontSize;
  // Lines are aligned inside the block; the block itself sits in the box the same way.
  const float box = rectSize.x;
  float x = -box * 0.5f;
  if (alignment == TextAlignment::Center) x = -width * 0.5f;
  if (alignment == TextAlignment::Right) x = box * 0.5f - width;
  float y = rectSize.y * 0.5f;
  if (verticalAlignment == VerticalAlignment::Middle) y = height * 0.5f;
  if (verticalAlignment == VerticalAlignment::Bottom) y = -rectSize.y * 0.5f + height;
  return {x, y};
}

TextBounds TextLabel::textBounds() const {
  return layout().PlacedBounds(blockOrigin(), fontSize);
}

}  // namespace lm
