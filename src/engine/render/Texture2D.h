#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Color.h"

namespace lm {

enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear };

// A picture in memory: RGBA8 pixels, row 0 at the bottom (like the screen). Apply() marks the
// pixels as changed so that the renderer uploads them again.
class Texture2D {
 public:
  Texture2D(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // Changes the size; the pixels become transparent black.
  void Reinitialize(int width, int height);

  Color32 GetPixel(int x, int y) const;    // wrapped or clamped per wrapMode
  void SetPixel(int x, int y, Color32 c);  // ignored outside the picture
  const std::vector<Color32>& pixels() const { return pixels_; }
  std::vector<Color32>& mutablePixels() { return pixels_; }
  void SetPixels(std::vector<Color32> pixels);  // must hold width × height pixels
  // The block of that size whose lower-left pixel is (x, y), row by row from its bottom row;
  // throws std::out_of_range unless the block lies inside the picture.
  std::vector<Color32> GetPixels(int x, int y, int blockWidth, int blockHeight) const;

  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  FilterMode filterMode = FilterMode::Bilinear;

  void Apply() { ++version_; }
  // Grows on every Apply; the renderer re-uploads when it changed.
  uint64_t version() const { return version_; }

 private:
  int width_;
  int height_;
  std::vector<Color32> pixels_;
  uint64_t version_ = 1;
};

}  // namespace lm
