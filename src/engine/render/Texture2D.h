#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Color.h"

namespace lm {

enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear };

// A picture in memory: RGBA8 pixels. Coordinates count from the lower-left corner, like the
// screen; the pixels are stored top row first, as PNG files and SDL's pictures hold them, so that
// they go to and from both without turning over. Apply() marks the pixels as changed so that the
// renderer uploads them again.
class Texture2D {
 public:
  Texture2D(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // Changes the size; the pixels become transparent black.
  void Reinitialize(int width, int height);
  // Changes the size and takes the pixels, which must be width × height of them, stored as
  // pixels() holds them (top row first).
  void Reinitialize(int width, int height, std::vector<Color32> pixels);

  Color32 GetPixel(int x, int y) const;    // wrapped or clamped per wrapMode
  void SetPixel(int x, int y, Color32 c);  // ignored outside the picture
  // The store itself, top row first, for the engine's transfers to and from SDL and PNG.
  const std::vector<Color32>& pixels() const { return pixels_; }
  std::vector<Color32>& mutablePixels() { return pixels_; }
  // Width × height pixels row by row from the bottom row, as the coordinates count.
  void SetPixels(std::vector<Color32> pixels);
  // The block of that size whose lower-left pixel is (x, y), row by row from its bottom row;
  // throws std::out_of_range unless the block lies inside the picture.
  std::vector<Color32> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  // Scales the picture in place to the new size with bilinear filtering: each new pixel's
  // centre is mapped onto the old picture and the four old pixels around it are blended, the
  // edges clamped. Halving a side averages each pair of pixels; the same size changes nothing.
  void ScaleBilinear(int newWidth, int newHeight);

  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  FilterMode filterMode = FilterMode::Bilinear;

  void Apply() { ++version_; }
  // Grows on every Apply; the renderer re-uploads when it changed.
  uint64_t version() const { return version_; }

  // For a picture that is only drawn, never read or changed again (a thumbnail of the level
  // browser): the renderer keeps the only copy, and the pixels here go once it has made it.
  void MakeDrawOnly() { drawOnly_ = true; }
  bool drawOnly() const { return drawOnly_; }
  // Called by the renderer once its copy of a draw-only picture is made; pixels() is empty then.
  void ReleasePixels();

 private:
  size_t IndexOf(int x, int y) const;  // of a pixel inside the picture

  int width_;
  int height_;
  std::vector<Color32> pixels_;
  uint64_t version_ = 1;
  bool drawOnly_ = false;
};

}  // namespace lm
