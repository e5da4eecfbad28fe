#pragma once

#include <optional>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSlot.h"

namespace lm {

// Draws a sprite at its object's transform, tinted by `color` (times the material colour).
class SpriteRenderer : public Renderer {
  LM_COMPONENT(SpriteRenderer, Renderer)

 public:
  SpriteRenderer() = default;
  SpriteRenderer(const SpriteRenderer& other);

  SpriteSlot sprite{*this};
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  // The sprite's rectangle around the pivot, and its mirror images, so that flips need not
  // be told.
  std::optional<Area> LocalArea() const override;
};

}  // namespace lm
