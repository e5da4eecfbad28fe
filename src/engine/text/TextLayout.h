#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/text/FontStyle.h"
#include "engine/text/RichText.h"

namespace lm {

enum class TextAlignment { Left, Center, Right };

// What becomes of a word wider than the line.
enum class WordOverflow {
  Break,     // broken between characters over as many lines as it needs
  Overhang,  // kept whole on a line of its own, wider than the wrap width
  Ellipsis,  // cut to the wrap width, ending in "…"
};

// An axis-aligned box in a text's own units.
struct TextBounds {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
};

// One piece of a laid-out line in one style, placed in ems from the block's top-left corner
// (x to the right, lines downwards).
struct TextRun {
  std::string text;
  std::optional<Color> color;
  FontStyle style;
  int line = 0;
  float x = 0.0f;
  float width = 0.0f;
};

// Text broken into lines and placed, in ems of the game's font: greedy word wrapping at a
// width, explicit line breaks, spaces at a wrap dropped, a word longer than the width broken,
// kept or cut (see WordOverflow), at most a number of lines, lines aligned within the wrap
// width (or the widest line).
class TextLayout {
 public:
  struct Options {
    float wrapWidth = 0.0f;  // ems; 0 or less: no wrapping
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 1.0f;  // times the font's line height
    WordOverflow wordOverflow = WordOverflow::Break;
    // 0: any number. Text past the last line is left out, and that line ends in "…".
    int maxLines = 0;
    friend bool operator==(const Options&, const Options&) = default;
  };
  static constexpr const char* kEllipsis = "\u2026";

  static TextLayout Build(const std::vector<TextSpan>& spans, const Options& options);

  const std::vector<TextRun>& runs() const { return runs_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  // The width lines are aligned in: the wrap width, or else the widest line.
  float blockWidth() const { return blockWidth_; }
  float blockHeight() const { return lineStep_ * static_cast<float>(lines_.size()); }
  float lineStep() const { return lineStep_; }
  float ascent() const { return ascent_; }
  // The widest line, in ems (trailing spaces left out).
  float widestLine() const;
  // Some of the text was cut or left out to keep within the lines.
  bool truncated() const { return truncated_; }
  // The inked extent of the lines (trailing spaces left out), y downwards from the top.
  TextBounds bounds() const;
  // The bounds of the block drawn at `scale` units per em with its top-left corner at `origin`
  // (y up).
  TextBounds PlacedBounds(glm::vec2 origin, float scale) const;

 private:
  struct Line {
    float x = 0.0f;
    float width = 0.0f;
  };
  friend class TextLayoutBuilder;

  std::vector<TextRun> runs_;
  std::vector<Line> lines_;
  float blockWidth_ = 0.0f;
  float lineStep_ = 0.0f;
  float ascent_ = 0.0f;
  bool truncated_ = false;
};

}  // namespace lm
