#include "framework/services/SplitTexture.h"

#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/render/Png.h"
#include "framework/services/DeveloperFolders.h"

namespace lm {

void SplitTexture::Update() {
  if (!process || !useTexture || savePath.empty() || saveName.empty()) return;
  // One request writes the tiles once.
  process = false;
  const std::filesystem::path folder = DeveloperFolders::Get(DeveloperFolders::kTiles);
  if (!folder.empty()) WriteTiles(folder);
}

void SplitTexture::WriteTiles(const std::filesystem::path& folder) const {
  if (rows <= 0) return;
  const int tileHeight = useTexture->height() / rows;
  const int tileWidth = columns > 0 ? useTexture->width() / columns : 0;
  if (tileWidth == 0 || tileHeight == 0) {
    Debug::LogWarning(
        fmt::format("ERROR: SplitTexture on {}: {} x {} tiles of a {} x {} picture "
                    "have no pixels; nothing written",
                    name(), columns, rows, useTexture->width(), useTexture->height()));
    return;
  }
  const std::filesystem::path first = folder / (savePath + saveName + "0.png");
  if (!DeveloperFolders::IsInside(first, folder)) {
    Debug::LogWarning(
        fmt::format("ERROR: SplitTexture on {}: \"{}{}\" leaves the tile folder; "
                    "nothing written",
                    name(), savePath, saveName));
    return;
  }
  std::filesystem::create_directories(first.parent_path());
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      Texture2D tile(tileWidth, tileHeight);
      tile.SetPixels(useTexture->GetPixels(
          c * tileWidth, useTexture->height() - (r + 1) * tileHeight, tileWidth, tileHeight));
      const std::vector<uint8_t> png = EncodeToPNG(tile);
      const auto path = folder / fmt::format("{}{}{}.png", savePath, saveName, r * columns + c);
      Files::ReplaceAtomically(
          path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
          path.parent_path());
    }
  }
}

}  // namespace lm
