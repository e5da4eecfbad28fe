#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Texture2D.h"

namespace lm {

// SVG pictures, rasterised by SDL2_image's built-in SVG loader.
class SvgImage {
 public:
  // The root element's view box (min x, min y, width, height), when it has one with a
  // positive size.
  static std::optional<glm::vec4> ViewBox(std::string_view svg);
  // The picture scaled to width × height pixels, row 0 at the bottom; none (and an error
  // line) on broken data or a size beyond kMaxPngSide.
  static std::shared_ptr<Texture2D> Rasterize(std::string_view svg, int width, int height);
};

}  // namespace lm
