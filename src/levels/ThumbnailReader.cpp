#include "levels/ThumbnailReader.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/JsonByteArray.h"
#include "engine/core/JsonWriter.h"
#include "engine/render/Png.h"
#include "engine/render/Texture2D.h"

namespace lm {

std::shared_ptr<Texture2D> ThumbnailReader::Read(const std::string& text,
                                                 std::string_view levelName) {
  if (text.empty() || budgetSpent_) return nullptr;
  JsonByteArray::ReadResult png = JsonByteArray::Read(text);
  const auto whose = [&] {
    return levelName.empty() ? std::string("a level")
                             : fmt::format("level {}", JsonWriter::Quote(levelName));
  };
  switch (png.status) {
    case JsonByteArray::Status::Ok:
      break;
    case JsonByteArray::Status::NotJson:
      return nullptr;
    case JsonByteArray::Status::NotAList:
      Debug::LogError(
          fmt::format("Can't read the thumbnail of {}: it is not a JSON list", whose()));
      return nullptr;
    case JsonByteArray::Status::NotAByte:
      Debug::LogError(fmt::format(
          "Can't read the thumbnail of {}: its list holds a value that is not a byte", whose()));
      return nullptr;
  }
  // Bytes that are no PNG go on to the decoder, which says why.
  if (const std::optional<PngSize> size = ReadPngSize(png.bytes)) {
    if (size->width > kMaxWidth || size->height > kMaxHeight) {
      Debug::LogError(
          fmt::format("Can't show the thumbnail of {}: its picture is {}x{}, larger "
                      "than the {}x{} of any thumbnail",
                      whose(), size->width, size->height, kMaxWidth, kMaxHeight));
      return nullptr;
    }
    const size_t pixels = size_t{size->width} * size->height;
    if (pixels > pixelsLeft_) {
      budgetSpent_ = true;
      Debug::LogWarning(fmt::format(
          "The thumbnails need more than the {} MB set aside for them; {} and the levels listed "
          "after it are shown without one",
          budget_ * sizeof(Color32) >> 20, whose()));
      return nullptr;
    }
    pixelsLeft_ -= pixels;
  }
  // Decoding gives the texture the picture's own size (512 x 256 for the editor's thumbnails), so
  // it starts small rather than with pixels that decoding would throw away.
  auto texture = std::make_shared<Texture2D>(1, 1);
  texture->wrapMode = TextureWrapMode::Clamp;
  if (!LoadImage(*texture, png.bytes)) return nullptr;
  texture->Apply();
  return texture;
}

}  // namespace lm
