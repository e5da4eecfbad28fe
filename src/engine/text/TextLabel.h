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
class TextLabel : public Renderer {
  LM_COMPONENT(TextLabel, Renderer)

 public:
  std::string text;
  float fontSize = 1.0f;  // world units per em of the font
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

 private:
  mutable TextLayoutCache layout_;
};

}  // namespace lm
