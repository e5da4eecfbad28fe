#pragma once

#include <string>

#include "engine/text/TextLayout.h"

namespace lm {

// The layout of a text component, made again only when what it depends on changed.
class TextLayoutCache {
 public:
  const TextLayout& Get(const std::string& text, bool richText, const TextLayout::Options& options);

 private:
  bool valid_ = false;
  std::string text_;
  bool richText_ = false;
  TextLayout::Options options_;
  TextLayout layout_;
};

}  // namespace lm
