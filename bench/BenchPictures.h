#pragma once

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Texture2D.h"

namespace lm::bench {

// A box with rounded corners and an edge smoothed over a pixel and a half, like the game's
// rasterised art: an opaque inside and a rim of blended pixels.
inline std::shared_ptr<Texture2D> RoundedBox(int width, int height, Color32 fill) {
  auto t = std::make_shared<Texture2D>(width, height);
  const float radius = std::min(width, height) * 0.25f;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Distance outside the rounded box, negative inside.
      const float qx = std::abs(x + 0.5f - width * 0.5f) - (width * 0.5f - radius);
      const float qy = std::abs(y + 0.5f - height * 0.5f) - (height * 0.5f - radius);
      const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                            std::min(std::max(qx, qy), 0.0f) - radius;
      const float coverage = std::clamp(0.5f - outside / 1.5f, 0.0f, 1.0f);
      Color32 c = fill;
      if (outside > -3.0f) c = {40, 30, 50, fill.a};  // a dark outline, as the art has
      c.a = static_cast<uint8_t>(std::lround(c.a * coverage));
      t->SetPixel(x, y, c);
    }
  }
  t->Apply();
  return t;
}

}  // namespace lm::bench
