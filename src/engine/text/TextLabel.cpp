#include "engine/text/TextLabel.h"

#include <algorithm>
#include <cmath>

namespace lm {
namespace {

// Sizes tried between the floor and the wanted size: the fit is found to 1/256 of the range.
constexpr int kFitSteps = 8;
// Measurements are rounded at the reference size; a text this much too wide still fits.
constexpr float kFitSlack = 1e-4f;

}  // namespace

const TextLayout& TextLabel::layout() const {
  if (!fits()) {
    const bool wraps = enableWordWrapping && rectSize.x > 0.0f && fontSize > 0.0f;
    return layout_.Get(text, richText,
                       {wraps ? rectSize.x / fontSize : 0.0f, alignment, lineSpacing});
  }
  const FitKey key{text,     richText,           fontSize,  minFontSize,
                   rectSize, enableWordWrapping, alignment, lineSpacing};
  if (!fitted_ || !(key == fitKey_)) {
    fitKey_ = key;
    Fit();
    fitted_ = true;
  }
  return layout_.Get(text, richText, fittedOptions_);
}

float TextLabel::shownFontSize() const {
  if (!fits()) return fontSize;
  layout();
  return fittedSize_;
}

void TextLabel::Fit() const {
  const std::vector<TextSpan> spans = richText ? RichText::Parse(text) : RichText::Plain(text);
  const float floor = std::min(minFontSize, fontSize);
  const auto options = [&](float size) {
    TextLayout::Options o{enableWordWrapping ? rectSize.x / size : 0.0f, alignment, lineSpacing};
    o.wordOverflow = WordOverflow::Overhang;
    return o;
  };
  const auto fitsAt = [&](float size) {
    const TextLayout l = TextLayout::Build(spans, options(size));
    return l.widestLine() * size <= rectSize.x * (1.0f + kFitSlack) &&
           (rectSize.y <= 0.0f || l.blockHeight() * size <= rectSize.y * (1.0f + kFitSlack));
  };
  if (fitsAt(fontSize)) {
    fittedSize_ = fontSize;
    fittedOptions_ = options(fontSize);
    return;
  }
  if (!fitsAt(floor)) {
    // At the floor, what is too wide or too low is cut.
    fittedSize_ = floor;
    fittedOptions_ = options(floor);
    fittedOptions_.wrapWidth = rectSize.x / floor;
    fittedOptions_.wordOverflow = WordOverflow::Ellipsis;
    const float lineHeight = TextLayout::Build({}, fittedOptions_).lineStep() * floor;
    if (!enableWordWrapping) {
      fittedOptions_.maxLines = 1;
    } else if (rectSize.y > 0.0f && lineHeight > 0.0f) {
      fittedOptions_.maxLines = std::max(1, static_cast<int>(rectSize.y / lineHeight + kFitSlack));
    }
    return;
  }
  float low = floor;
  float high = fontSize;
  for (int i = 0; i < kFitSteps; ++i) {
    const float middle = (low + high) * 0.5f;
    (fitsAt(middle) ? low : high) = middle;
  }
  fittedSize_ = low;
  fittedOptions_ = options(low);
}

glm::vec2 TextLabel::blockOrigin() const {
  const TextLayout& l = layout();
  const float size = shownFontSize();
  const float width = l.blockWidth() * size;
  const float height = l.blockHeight() * size;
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
  return layout().PlacedBounds(blockOrigin(), shownFontSize());
}

}  // namespace lm
