#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace lm {
namespace {

int Wrap(int v, int size, TextureWrapMode mode) {
  if (mode == TextureWrapMode::Clamp) return std::clamp(v, 0, size - 1);
  const int m = v % size;
  return m < 0 ? m + size : m;
}

// Where a new pixel's centre falls between two old pixels along one side: the two old indexes
// and the weight of the second, in 1/256.
struct Tap {
  int first;
  int second;
  uint32_t weight;
};

std::vector<Tap> Taps(int oldSize, int newSize) {
  std::vector<Tap> taps(static_cast<size_t>(newSize));
  const double scale = static_cast<double>(oldSize) / static_cast<double>(newSize);
  for (int i = 0; i < newSize; ++i) {
    const double at = std::clamp((i + 0.5) * scale - 0.5, 0.0, static_cast<double>(oldSize - 1));
    const int first = static_cast<int>(at);
    const int second = std::min(first + 1, oldSize - 1);
    const auto weight = static_cast<uint32_t>(std::lround((at - first) * 256.0));
    taps[static_cast<size_t>(i)] = {first, second, weight};
  }
  return taps;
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

void Texture2D::ReleasePixels() {
  pixels_ = {};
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

void Texture2D::ScaleBilinear(int newWidth, int newHeight) {
  if (newWidth <= 0 || newHeight <= 0) throw std::invalid_argument("texture size must be positive");
  static_assert(sizeof(Color32) == 4);
  const std::vector<Tap> columns = Taps(width_, newWidth);
  const std::vector<Tap> rows = Taps(height_, newHeight);
  std::vector<Color32> scaled(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight));
  // Row by row: the two old rows blended first (a loop the compiler runs on many channels at
  // once), then the columns of that blend; the result is the same as blending all four at once.
  const size_t channels = static_cast<size_t>(width_) * 4;
  std::vector<uint16_t> blended(channels);
  const auto* bytes = reinterpret_cast<const uint8_t*>(pixels_.data());
  Color32* out = scaled.data();
  for (const Tap& ty : rows) {
    const uint8_t* lower = bytes + static_cast<size_t>(ty.first) * channels;
    const uint8_t* upper = bytes + static_cast<size_t>(ty.second) * channels;
    const uint32_t wy = ty.weight;
    for (size_t i = 0; i < channels; ++i)
      blended[i] = static_cast<uint16_t>(lower[i] * (256 - wy) + upper[i] * wy);
    for (const Tap& tx : columns) {
      const uint16_t* left = blended.data() + static_cast<size_t>(tx.first) * 4;
      const uint16_t* right = blended.data() + static_cast<size_t>(tx.second) * 4;
      const uint32_t wx = tx.weight;
      const auto mix = [&](int c) {
        return static_cast<uint8_t>((left[c] * (256 - wx) + right[c] * wx + 32768) >> 16);
      };
      *out++ = {mix(0), mix(1), mix(2), mix(3)};
    }
  }
  width_ = newWidth;
  height_ = newHeight;
  pixels_ = std::move(scaled);
}

}  // namespace lm
