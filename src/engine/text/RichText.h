#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Color.h"
#include "engine/text/FontStyle.h"

namespace lm {

// A piece of text in one style; without a colour of its own it takes the label's.
struct TextSpan {
  std::string text;
  std::optional<Color> color;
  FontStyle style;
};

// Markup of labels: <b>…</b>, <i>…</i>, <color=#RGB|#RRGGBB|#RRGGBBAA|name>…</color> and <br>
// (a line break). Anything else in angle brackets, or an unmatched closing tag, is shown as
// written.
class RichText {
 public:
  static std::vector<TextSpan> Parse(std::string_view text);
  // The text as one plain span, for labels with markup switched off.
  static std::vector<TextSpan> Plain(std::string_view text);
  // "#RGB", "#RRGGBB", "#RRGGBBAA" or one of a few colour names.
  static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace lm
