#pragma once

#include <memory>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace lm {

// Draws a sprite at its object's transform, tinted by `color` (times the material colour).
class SpriteRenderer : public Renderer {
  LM_COMPONENT(SpriteRenderer, Renderer)

 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
};

}  // namespace lm
