#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/Texture2D.h"

namespace lm::bench {

// Small deterministic generator, so that every run lists the same pictures.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  int Range(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo));
  }

 private:
  uint32_t state_;
};

inline uint8_t Mix(uint8_t a, uint8_t b, float t) {
  return static_cast<uint8_t>(std::lround(a + (b - a) * t));
}

inline Color32 Blend(Color32 under, Color32 over, float coverage) {
  return {Mix(under.r, over.r, coverage), Mix(under.g, over.g, coverage),
          Mix(under.b, over.b, coverage), 255};
}

// A picture as the editor's camera renders a level: a sky with a gradient and soft clouds, hills,
// rows of textured ground tiles, outlined blocks and platforms, the character and the end flag,
// with smooth edges where the sprites are filtered.
class LevelPainter {
 public:
  explicit LevelPainter(int seed) : rng_(static_cast<uint32_t>(seed)), tex_(512, 256) {}

  Texture2D Paint() {
    Sky();
    Hills();
    const int groundTop = rng_.Range(40, 80);
    for (int x = 0; x < 512; x += 32)
      Tile(x, groundTop - 32, true);
    for (int y = groundTop - 64; y > -32; y -= 32) {
      for (int x = 0; x < 512; x += 32)
        Tile(x, y, false);
    }
    for (int i = rng_.Range(3, 7); i > 0; --i) {
      const int x = rng_.Range(0, 15) * 32;
      const int y = groundTop + rng_.Range(1, 5) * 32;
      for (int w = rng_.Range(1, 4); w > 0; --w)
        Block(x + w * 32, y);
    }
    Disc(rng_.Range(40, 470), groundTop + 16, 14.0f, {250, 200, 40, 255});  // the character
    Flag(rng_.Range(300, 480), groundTop);
    tex_.Apply();
    return std::move(tex_);
  }

 private:
  void Set(int x, int y, Color32 c) { tex_.SetPixel(x, y, c); }
  Color32 Get(int x, int y) const { return tex_.GetPixel(x, y); }

  void Sky() {
    for (int y = 0; y < 256; ++y) {
      const float t = static_cast<float>(y) / 255.0f;
      const Color32 c{Mix(190, 90, t), Mix(225, 160, t), Mix(250, 235, t), 255};
      for (int x = 0; x < 512; ++x)
        Set(x, y, c);
    }
    for (int i = rng_.Range(2, 5); i > 0; --i) {
      const float cx = static_cast<float>(rng_.Range(0, 512));
      const float cy = static_cast<float>(rng_.Range(150, 240));
      for (int k = 0; k < 4; ++k)
        Soft(cx + k * 18.0f, cy + (k % 2) * 8.0f, 20.0f);
    }
  }

  // A cloud puff: white fading out towards its rim.
  void Soft(float cx, float cy, float r) {
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y) {
      for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
        const float d = std::hypot(x - cx, y - cy) / r;
        if (d < 1.0f && x >= 0 && x < 512 && y >= 0 && y < 256) {
          Set(x, y, Blend(Get(x, y), {255, 255, 255, 255}, 0.9f * (1.0f - d * d)));
        }
      }
    }
  }

  void Hills() {
    const float phase = static_cast<float>(rng_.Range(0, 628)) / 100.0f;
    for (int x = 0; x < 512; ++x) {
      const float h = 110.0f + 25.0f * std::sin(x / 60.0f + phase) + 10.0f * std::sin(x / 23.0f);
      for (int y = 0; y < static_cast<int>(h); ++y) {
        const float edge = std::min(1.0f, h - static_cast<float>(y));
        Set(x, y, Blend(Get(x, y), {120, 180, 140, 255}, edge));
      }
    }
  }

  // A ground tile: grass on top for the top row, dirt with darker specks below.
  void Tile(int x0, int y0, bool grass) {
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        Color32 c = {150, 100, 55, 255};
        if (grass && y >= 24) c = {90, 180, 70, 255};
        if (grass && y >= 24 && y < 26) c = {60, 140, 50, 255};
        if ((rng_.Next() & 31) == 0) c = {110, 70, 40, 255};
        if (x == 0 || y == 0) c = Blend(c, {60, 40, 25, 255}, 0.5f);
        Set(x0 + x, y0 + y, c);
      }
    }
  }

  // A block with a dark outline and a lit top edge.
  void Block(int x0, int y0) {
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        Color32 c = {210, 130, 60, 255};
        if (y > 27) c = {240, 170, 90, 255};
        if (x < 2 || y < 2 || x > 29 || y > 29) c = {50, 35, 30, 255};
        Set(x0 + x, y0 + y, c);
      }
    }
  }

  // A filled disc with an outline, its edge smoothed over one pixel.
  void Disc(int cx, int cy, float r, Color32 fill) {
    for (int y = cy - static_cast<int>(r) - 2; y <= cy + static_cast<int>(r) + 2; ++y) {
      for (int x = cx - static_cast<int>(r) - 2; x <= cx + static_cast<int>(r) + 2; ++x) {
        const float d = std::hypot(static_cast<float>(x - cx), static_cast<float>(y - cy));
        const float outline = std::clamp(r + 2.0f - d, 0.0f, 1.0f);
        const float inside = std::clamp(r - d, 0.0f, 1.0f);
        Set(x, y, Blend(Blend(Get(x, y), {40, 30, 30, 255}, outline), fill, inside));
      }
    }
    Set(cx + 4, cy + 4, {20, 20, 20, 255});  // the eyes
    Set(cx + 8, cy + 4, {20, 20, 20, 255});
  }

  void Flag(int x0, int y0) {
    for (int y = y0; y < y0 + 70; ++y) {
      Set(x0, y, {80, 80, 90, 255});
      Set(x0 + 1, y, {120, 120, 130, 255});
    }
    for (int y = y0 + 45; y < y0 + 70; ++y) {
      for (int x = x0 + 2; x < x0 + 2 + (y0 + 70 - y); ++x)
        Set(x, y, {230, 50, 60, 255});
    }
  }

  Random rng_;
  Texture2D tex_;
};

}  // namespace lm::bench
