#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/sdl/FontLibrary.h"

namespace lm {
namespace {

// Measurements are rounded at the reference size, so widths that should meet can differ by
// a hair; a line may overshoot the wrap width by this much.
constexpr float kWrapSlack = 1e-3f;

size_t CodepointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xe) return 3;
  if ((lead >> 3) == 0x1e) return 4;
  return 1;  // a stray continuation byte stands alone
}

}  // namespace

class TextLayoutBuilder {
 public:
  TextLayoutBuilder(TextLayout& out, const TextLayout::Options& options)
      : out_(out), options_(options), fonts_(FontLibrary::Shared()) {}

  void Run(const std::vector<TextSpan>& spans) {
    bool any = false;
    for (const TextSpan& span : spans) {
      for (const char c : span.text) {
        any = true;
        if (c == '\n') {
          FlushWord();
          spaces_.clear();
          EndLine();
        } else if (c == ' ') {
          FlushWord();
          Append(spaces_, span, c);
        } else {
          Append(word_, span, c);
        }
      }
    }
    if (!any) return;
    FlushWord();
    EndLine();
    if (out_.truncated_ && !out_.lines_.empty()) EndWithEllipsis();
    Align();
  }

 private:
  struct Frag {
    std::string text;
    const TextSpan* span = nullptr;
    float x = 0.0f;
    float width = 0.0f;
  };

  static void Append(std::vector<Frag>& frags, const TextSpan& span, char c) {
    if (frags.empty() || frags.back().span != &span) frags.push_back({{}, &span});
    frags.back().text += c;
  }

  float Measure(const Frag& f) { return fonts_.MeasureWidth(f.text, f.span->style); }
  bool Wrapping() const { return options_.wrapWidth > 0.0f; }
  bool Overflows(float width) const {
    return Wrapping() && x_ + width > options_.wrapWidth + kWrapSlack;
  }

  void FlushWord() {
    if (word_.empty()) return;
    if (full_) {
      // The lines are used up: the rest is left out.
      out_.truncated_ = true;
      word_.clear();
      return;
    }
    float width = 0.0f;
    for (Frag& f : word_) {
      f.width = Measure(f);
      width += f.width;
    }
    float spaceWidth = 0.0f;
    for (Frag& f : spaces_) {
      f.width = Measure(f);
      spaceWidth += f.width;
    }
    if (lineHasWord_ && Overflows(spaceWidth + width)) {
      EndLine();
    } else {
      for (Frag& f : spaces_)
        Place(f);
    }
    spaces_.clear();
    if (full_) {
      out_.truncated_ = true;
    } else if (!Overflows(width) || options_.wordOverflow == WordOverflow::Overhang) {
      for (Frag& f : word_)
        Place(f);
    } else if (options_.wordOverflow == WordOverflow::Break) {
      PlaceByCharacters();
    } else {
      PlaceCut();
    }
    word_.clear();
    lineHasWord_ = true;
  }

  // A word wider than the line: as many of its characters as fit before an ellipsis.
  void PlaceCut() {
    Frag ellipsis{TextLayout::kEllipsis, word_.back().span};
    ellipsis.width = Measure(ellipsis);
    const float limit = options_.wrapWidth - ellipsis.width + kWrapSlack;
    bool room = true;
    for (const Frag& f : word_) {
      for (size_t i = 0; room && i < f.text.size();) {
        const size_t n =
            std::min(CodepointLength(static_cast<unsigned char>(f.text[i])), f.text.size() - i);
        Frag c{f.text.substr(i, n), f.span};
        c.width = Measure(c);
        room = x_ + c.width <= limit;
        if (room) Place(c);
        i += n;
      }
    }
    Place(ellipsis);
    out_.truncated_ = true;
  }

  // A word wider than the line: as many characters as fit on each line.
  void PlaceByCharacters() {
    for (const Frag& f : word_) {
      for (size_t i = 0; i < f.text.size();) {
        const size_t n =
            std::min(CodepointLength(static_cast<unsigned char>(f.text[i])), f.text.size() - i);
        Frag c{f.text.substr(i, n), f.span};
        c.width = Measure(c);
        if (x_ > 0.0f && Overflows(c.width)) EndLine();
        Place(c);
        i += n;
      }
    }
  }

  void Place(Frag& f) {
    f.x = x_;
    x_ += f.width;
    inkEnd_ = x_;
    if (!line_.empty() && line_.back().span == f.span) {
      line_.back().text += f.text;
      line_.back().width = x_ - line_.back().x;
    } else {
      line_.push_back(f);
    }
  }

  void EndLine() {
    if (full_) {
      if (!line_.empty()) out_.truncated_ = true;
      line_.clear();
      return;
    }
    const int index = static_cast<int>(out_.lines_.size());
    out_.lines_.push_back({0.0f, inkEnd_});
    for (Frag& f : line_) {
      out_.runs_.push_back({std::move(f.text), f.span->color, f.span->style, index, f.x, f.width});
    }
    line_.clear();
    x_ = 0.0f;
    inkEnd_ = 0.0f;
    lineHasWord_ = false;
    full_ = options_.maxLines > 0 && static_cast<int>(out_.lines_.size()) >= options_.maxLines;
  }

  // The last line, shortened by whole characters until "…" fits after it.
  void EndWithEllipsis() {
    std::vector<TextRun>& runs = out_.runs_;
    const int last = static_cast<int>(out_.lines_.size()) - 1;
    if (runs.empty() || runs.back().line != last) return;  // an empty last line keeps no mark
    const FontStyle style = runs.back().style;
    const std::optional<Color> color = runs.back().color;
    const float ellipsis = fonts_.MeasureWidth(TextLayout::kEllipsis, style);
    const float limit = Wrapping() ? options_.wrapWidth - ellipsis + kWrapSlack : 1e9f;
    const auto lineEnd = [&] { return runs.back().x + runs.back().width; };
    while (!runs.empty() && runs.back().line == last &&
           (lineEnd() > limit || runs.back().text.back() == ' ')) {
      TextRun& r = runs.back();
      size_t cut = r.text.size() - 1;
      while (cut > 0 && (static_cast<unsigned char>(r.text[cut]) & 0xC0) == 0x80)
        --cut;
      r.text.erase(cut);
      r.width = fonts_.MeasureWidth(r.text, r.style);
      if (r.text.empty()) runs.pop_back();
    }
    const float x = !runs.empty() && runs.back().line == last ? lineEnd() : 0.0f;
    if (!runs.empty() && runs.back().line == last && runs.back().style == style) {
      runs.back().text += TextLayout::kEllipsis;
      runs.back().width = fonts_.MeasureWidth(runs.back().text, style);
    } else {
      runs.push_back({TextLayout::kEllipsis, color, style, last, x, ellipsis});
    }
    out_.lines_.back().width = runs.back().x + runs.back().width;
  }

  void Align() {
    float widest = 0.0f;
    for (const auto& l : out_.lines_)
      widest = std::max(widest, l.width);
    out_.blockWidth_ = Wrapping() ? options_.wrapWidth : widest;
    const float share = options_.alignment == TextAlignment::Left     ? 0.0f
                        : options_.alignment == TextAlignment::Center ? 0.5f
                                                                      : 1.0f;
    for (auto& l : out_.lines_)
      l.x = (out_.blockWidth_ - l.width) * share;
    for (TextRun& r : out_.runs_)
      r.x += out_.lines_[static_cast<size_t>(r.line)].x;
  }

  TextLayout& out_;
  const TextLayout::Options& options_;
  FontLibrary& fonts_;
  std::vector<Frag> word_;
  std::vector<Frag> spaces_;
  std::vector<Frag> line_;
  float x_ = 0.0f;
  float inkEnd_ = 0.0f;
  bool lineHasWord_ = false;
  bool full_ = false;  // maxLines lines are made
};

TextLayout TextLayout::Build(const std::vector<TextSpan>& spans, const Options& options) {
  TextLayout layout;
  FontLibrary& fonts = FontLibrary::Shared();
  layout.lineStep_ = fonts.lineHeight() * options.lineSpacing;
  layout.ascent_ = fonts.ascent();
  TextLayoutBuilder(layout, options).Run(spans);
  return layout;
}

TextBounds TextLayout::bounds() const {
  if (lines_.empty()) return {};
  float left = lines_.front().x;
  float right = lines_.front().x + lines_.front().width;
  for (const Line& l : lines_) {
    left = std::min(left, l.x);
    right = std::max(right, l.x + l.width);
  }
  return {{left, 0.0f}, {right, blockHeight()}};
}

float TextLayout::widestLine() const {
  float widest = 0.0f;
  for (const Line& l : lines_)
    widest = std::max(widest, l.width);
  return widest;
}

TextBounds TextLayout::PlacedBounds(glm::vec2 origin, float scale) const {
  const TextBounds b = bounds();
  return {{origin.x + b.min.x * scale, origin.y - b.max.y * scale},
          {origin.x + b.max.x * scale, origin.y - b.min.y * scale}};
}

}  // namespace lm
