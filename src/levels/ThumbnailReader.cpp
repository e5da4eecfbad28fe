#include "levels/ThumbnailReader.h"

#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/JsonByteArray.h"
#include "engine/core/JsonWriter.h"
#include "engine/render/PictureStretch.h"
#include "engine/render/Png.h"
#include "engine/render/PngDecodePool.h"
#include "engine/render/Texture2D.h"

namespace lm {
namespace {

// The level as the log names it; a level listed without a name is `level ""`.
std::string Whose(std::optional<std::string_view> levelName) {
  return levelName ? fmt::format("level {}", JsonWriter::Quote(*levelName)) : "a level";
}

// A thumbnail text unpacked to its bytes, with the picture's size when the bytes tell it.
struct Unpacked {
  JsonByteArray::ReadResult png;
  std::optional<PngSize> size;
};

}  // namespace

bool ThumbnailReader::Admit(size_t pixels, std::string_view whose) {
  if (pixels <= pixelsLeft_) {
    pixelsLeft_ -= pixels;
    return true;
  }
  budgetSpent_ = true;
  Debug::LogWarning(fmt::format(
      "The thumbnails need more than the {} MB set aside for them; {} and the levels listed "
      "after it are shown without one",
      budget_ * sizeof(Color32) >> 20, whose));
  return false;
}

std::vector<std::shared_ptr<Texture2D>> ThumbnailReader::ReadAll(
    const std::vector<Source>& sources) {
  const size_t n = sources.size();
  std::vector<Unpacked> unpacked(n);
  PngDecodePool::ForEach(n, [&](size_t i) {
    const std::string* text = sources[i].text;
    if (text == nullptr || text->empty()) return;
    unpacked[i].png = JsonByteArray::Read(*text);
    if (unpacked[i].png.status == JsonByteArray::Status::Ok)
      unpacked[i].size = ReadPngSize(unpacked[i].png.bytes);
  });

  std::vector<bool> decode(n, false);
  std::vector<std::string> whose(n);
  for (size_t i = 0; i < n && !budgetSpent_; ++i) {
    const std::string* text = sources[i].text;
    if (text == nullptr || text->empty()) continue;
    whose[i] = Whose(sources[i].levelName);
    switch (unpacked[i].png.status) {
      case JsonByteArray::Status::Ok:
        break;
      case JsonByteArray::Status::NotJson:
        continue;
      case JsonByteArray::Status::NotAList:
        Debug::LogError(
            fmt::format("Can't read the thumbnail of {}: it is not a JSON list", whose[i]));
        continue;
      case JsonByteArray::Status::NotAByte:
        Debug::LogError(fmt::format(
            "Can't read the thumbnail of {}: its list holds a value that is not a byte", whose[i]));
        continue;
    }
    // Bytes that are no PNG go on to the decoder, which says why.
    if (const std::optional<PngSize>& size = unpacked[i].size) {
      if (size->width > kMaxWidth || size->height > kMaxHeight) {
        Debug::LogError(
            fmt::format("Can't show the thumbnail of {}: its picture is {}x{}, larger "
                        "than the {}x{} of any thumbnail",
                        whose[i], size->width, size->height, kMaxWidth, kMaxHeight));
        continue;
      }
      if (!Admit(size_t{size->width} * size->height, whose[i])) continue;
    }
    decode[i] = true;
  }

  std::vector<PngPicture> pictures =
      PngDecodePool::DecodeAll(n, [&](size_t i) -> std::optional<std::vector<uint8_t>> {
        if (!decode[i]) return std::nullopt;
        return std::move(unpacked[i].png.bytes);
      });
  std::vector<std::shared_ptr<Texture2D>> textures(n);
  for (size_t i = 0; i < n; ++i) {
    if (!decode[i]) continue;
    PngPicture& picture = pictures[i];
    if (!picture.ok()) {
      Debug::LogError(fmt::format("Can't decode PNG of {}: {}", whose[i], picture.error));
      continue;
    }
    // The texture takes the picture's own size (512 x 256 for the editor's thumbnails).
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->wrapMode = TextureWrapMode::Clamp;
    texture->Reinitialize(picture.width, picture.height, std::move(picture.pixels));
    texture->Apply();
    textures[i] = std::move(texture);
  }
  return textures;
}

std::shared_ptr<Texture2D> ThumbnailReader::Read(const std::string& text,
                                                 std::optional<std::string_view> levelName) {
  return ReadAll({{&text, levelName}}).front();
}

PngPicture ThumbnailReader::DecodeShown(const std::string& text, int width, int height) {
  PngPicture none;
  if (text.empty()) return none;
  JsonByteArray::ReadResult png = JsonByteArray::Read(text);
  switch (png.status) {
    case JsonByteArray::Status::Ok:
      break;
    case JsonByteArray::Status::NotJson:
      return none;
    case JsonByteArray::Status::NotAList:
      none.error = "it is not a JSON list";
      return none;
    case JsonByteArray::Status::NotAByte:
      none.error = "its list holds a value that is not a byte";
      return none;
  }
  if (const std::optional<PngSize> size = ReadPngSize(png.bytes)) {
    if (size->width > kMaxWidth || size->height > kMaxHeight) {
      none.error = fmt::format("its picture is {}x{}, larger than the {}x{} of any thumbnail",
                               size->width, size->height, kMaxWidth, kMaxHeight);
      return none;
    }
  }
  PngPicture picture = DecodePNG(png.bytes);
  if (!picture.ok() || width <= 0 || height <= 0) return picture;
  if (picture.width != width || picture.height != height) {
    picture.pixels = StretchAsDrawn(picture.pixels, picture.width, picture.height, width, height);
    picture.width = width;
    picture.height = height;
  }
  return picture;
}

}  // namespace lm
