#include "engine/text/TextLayoutCache.h"

namespace lm {

const TextLayout& TextLayoutCache::Get(const std::string& text, bool richText,
                                       const TextLayout::Options& options) {
  if (valid_ && text == text_ && richText == richText_ && options == options_) return layout_;
  layout_ = TextLayout::Build(richText ? RichText::Parse(text) : RichText::Plain(text), options);
  text_ = text;
  richText_ = richText;
  options_ = options;
  valid_ = true;
  return layout_;
}

}  // namespace lm
