#pragma once

#include <optional>

#include "engine/render/Renderer.h"

namespace lm {

// A unit square centred on its object's origin (sized by the transform's scale), showing the
// material's main texture, tinted by its "_Color"; without a texture, a plain square of that
// colour.
class QuadRenderer : public Renderer {
  LM_COMPONENT(QuadRenderer, Renderer)

 public:
  std::optional<Area> LocalArea() const override { return Area{{-0.5f, -0.5f}, {0.5f, 0.5f}}; }
};

}  // namespace lm
