#include "engine/render/Texture2D.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace lm {
namespace {

int Wrap(int v, int size, TextureWrapMode mode) {
  if (mode == TextureWrapMode::Clamp) return std::clamp(v, 0, size - 1);
  const int m = v % size;
  return m < 0 ? m + size : m;
}

}  // namespace

Texture2D::Texture2D(int width, int height) {
  Reinitialize(width, height);
}

void Texture2D::Reinitialize(int width, int height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("texture size must be positive");
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{});
}

void Texture2D::Reinitialize(int width, int height, std::vector<Color32> pixels) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("texture size must be positive");
  if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    throw std::invalid_argument("pixel count does not match the size");
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
}

size_t Texture2D::IndexOf(int x, int y) const {
  return static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) +
         static_cast<size_t>(x);
}

Color32 Texture2D::GetPixel(int x, int y) const {
  return pixels_[IndexOf(Wrap(x, width_, wrapMode), Wrap(y, height_, wrapMode))];
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[IndexOf(x, y)] = c;
}

void Texture2D::SetPixels(std::vector<Color32> pixels) {
  if (pixels.size() != pixels_.size())
    throw std::invalid_argument("pixel count does not match the size");
  const auto width = static_cast<ptrdiff_t>(width_);
  for (int low = 0, high = height_ - 1; low < high; ++low, --high) {
    std::swap_ranges(pixels.begin() + low * width, pixels.begin() + (low + 1) * width,
                     pixels.begin() + high * width);
  }
  pixels_ = std::move(pixels);
}

std::vector<Color32> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
  if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || blockWidth > width_ - x ||
      blockHeight > height_ - y) {
    throw std::out_of_range("the block does not lie inside the texture");
  }
  std::vector<Color32> block;
  block.reserve(static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight));
  for (int row = y; row < y + blockHeight; ++row) {
    const auto start = pixels_.begin() + static_cast<ptrdiff_t>(IndexOf(x, row));
    block.insert(block.end(), start, start + blockWidth);
  }
  return block;
}

}  // namespace lm
