#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace lm {

SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Renderer(other),
      sprite(*this, other.sprite),
      color(other.color),
      flipX(other.flipX),
      flipY(other.flipY) {}

std::optional<Renderer::Area> SpriteRenderer::LocalArea() const {
  const Sprite* s = sprite.get();
  if (s == nullptr || !(s->pixelsPerUnit > 0.0f)) return Area{};
  const glm::vec2 size = s->worldSize();
  const glm::vec2 reach = glm::max(s->pivot * size, (glm::vec2(1.0f) - s->pivot) * size);
  return Area{-glm::abs(reach), glm::abs(reach)};
}

}  // namespace lm
