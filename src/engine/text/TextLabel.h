#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextLayoutCache.h"

namespace lm {

enum class VerticalAlignment { Top, Middle, Bottom };

// A label for the interface: text with markup (see RichText) laid out in a box centred on its
// object's origin, wrapped to the box's width, aligned in it, drawn in `color` times the
// material's "_Color". The layout is made as soon as anything asks for it and always matches
// the fields, so the bounds are current right after the text changed.
//
// With a `minFontSize` above 0 the label fits its box: lines break only between words, and the
// font shrinks from `fontSize` towards `minFontSize` until the text fits the box's width (and
// its height, when it has one). What still does not fit at the floor is cut with "…": a word
// too wide for the line, or the lines past the box's bottom.
class TextLabel : public Renderer {
  LM_COMPONENT(TextLabel, Renderer)

 public:
  std::string text;
  float fontSize = 1.0f;     // world units per em of the font
  float minFontSize = 0.0f;  // above 0: the floor the font shrinks to, to fit the box
  Color color = Color::White();
  TextAlignment alignment = TextAlignment::Left;
  VerticalAlignment verticalAlignment = VerticalAlignment::Top;
  glm::vec2 rectSize{0.0f};  // the box in world units; a width of 0 never wraps
  bool enableWordWrapping = true;
  float lineSpacing = 1.0f;
  bool richText = true;

  void SetText(std::string newText) { text = std::move(newText); }
  // Lays the text out now (what a draw or a bounds query would otherwise do first).
  void ForceMeshUpdate() { layout(); }
  const TextLayout& layout() const;
  // The block's top-left corner in the object's own units (y up).
  glm::vec2 blockOrigin() const;
  // The extent of the laid-out text in the object's own units.
  TextBounds textBounds() const;
  int lineCount() const { return layout().lineCount(); }
  // The font size the text is shown at: `fontSize`, or less where the label shrank to fit.
  float shownFontSize() const;

 private:
  // What a fitted size depends on.
  struct FitKey {
    std::string text;
    bool richText = false;
    float fontSize = 0.0f;
    float minFontSize = 0.0f;
    glm::vec2 box{0.0f};
    bool wraps = false;
    TextAlignment alignment = TextAlignment::Left;
    float lineSpacing = 0.0f;
    friend bool operator==(const FitKey&, const FitKey&) = default;
  };
  bool fits() const { return minFontSize > 0.0f && rectSize.x > 0.0f && fontSize > 0.0f; }
  // Finds the size and options the text fits the box with.
  void Fit() const;

  mutable TextLayoutCache layout_;
  mutable FitKey fitKey_;
  mutable bool fitted_ = false;
  mutable float fittedSize_ = 0.0f;
  mutable TextLayout::Options fittedOptions_;
};

}  // namespace lm
