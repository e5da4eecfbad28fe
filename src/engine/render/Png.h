#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace lm {

// Largest picture side accepted from outside data; larger pictures are refused before any
// pixel memory is taken.
inline constexpr int kMaxPngSide = 4096;

// PNG bytes of the texture (RGBA, 8 bits per channel). The file stores the top row first, so
// the picture reads upright in any viewer.
std::vector<uint8_t> EncodeToPNG(const Texture2D& texture);

// A decoded picture: RGBA pixels, top row first, as Texture2D stores them. On failure it has no
// pixels and `error` says why.
struct PngPicture {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;
  std::string error;

  bool ok() const { return error.empty(); }
};

// Decodes PNG bytes with the limits of LoadImage. It never logs, so it may run on any thread.
PngPicture DecodePNG(std::span<const uint8_t> png);

// Decodes PNG bytes into the texture, which takes the picture's own size. On broken data or a
// picture above kMaxPngSide on a side, logs an error, leaves the texture unchanged and
// returns false.
bool LoadImage(Texture2D& texture, std::span<const uint8_t> png);

struct PngSize {
  uint32_t width;
  uint32_t height;
};
// The picture's size from its header, without decoding a pixel; none when the bytes are no PNG.
std::optional<PngSize> ReadPngSize(std::span<const uint8_t> png);

}  // namespace lm
