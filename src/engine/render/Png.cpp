#include "engine/render/Png.h"

#include <png.h>

#include <cstring>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"

namespace lm {

std::vector<uint8_t> EncodeToPNG(const Texture2D& texture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(texture.width());
  image.height = static_cast<png_uint_32>(texture.height());
  image.format = PNG_FORMAT_RGBA;
  const auto* pixels = reinterpret_cast<const uint8_t*>(texture.pixels().data());
  // Both store the top row first.
  const png_int_32 stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  // One pass into room for the largest PNG the picture can make (libpng's own bound), rather
  // than a pass to learn the size and another to write.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  const std::unique_ptr<uint8_t[]> room(new uint8_t[size]);
  if (!png_image_write_to_memory(&image, room.get(), &size, 0, pixels, stride, nullptr)) {
    Debug::LogError(fmt::format("PNG encoding failed: {}", image.message));
    return {};
  }
  return std::vector<uint8_t>(room.get(), room.get() + size);
}

PngPicture DecodePNG(std::span<const uint8_t> png) {
  PngPicture picture;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png.empty() || !png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    picture.error = png.empty() ? "no data" : image.message;
    png_image_free(&image);
    return picture;
  }
  if (image.width == 0 || image.height == 0 || image.width > kMaxPngSide ||
      image.height > kMaxPngSide) {
    picture.error =
        fmt::format("{}x{} is beyond the {} pixel limit", image.width, image.height, kMaxPngSide);
    png_image_free(&image);
    return picture;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<Color32> pixels(static_cast<size_t>(image.width) * image.height);
  const png_int_32 stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr)) {
    picture.error = image.message;
    png_image_free(&image);
    return picture;
  }
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels = std::move(pixels);
  return picture;
}

bool LoadImage(Texture2D& texture, std::span<const uint8_t> png) {
  PngPicture picture = DecodePNG(png);
  if (!picture.ok()) {
    Debug::LogError(fmt::format("Can't decode PNG: {}", picture.error));
    return false;
  }
  texture.Reinitialize(picture.width, picture.height, std::move(picture.pixels));
  texture.Apply();
  return true;
}

std::optional<PngSize> ReadPngSize(std::span<const uint8_t> png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::optional<PngSize> size;
  if (!png.empty() && png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    size = PngSize{image.width, image.height};
  }
  png_image_free(&image);
  return size;
}

}  // namespace lm
