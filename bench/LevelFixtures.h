#pragma once

// Saved levels as the game writes them, for the benchmarks that list or open them: each with a
// thumbnail painted as the editor's camera shows a level (LevelPainter), and 40 pieces.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "LevelPainter.h"
#include "content/pieces/PieceIds.h"
#include "engine/core/Files.h"
#include "engine/core/JsonByteArray.h"
#include "engine/render/Png.h"
#include "engine/render/Texture2D.h"
#include "levels/LevelText.h"

namespace lm::bench {

// The level text of `count` pieces: the start and the end on a floor of 16 ground tiles, then
// rows of 250 pieces below it, three units apart, taking `kinds` in turn.
inline std::string RowsOfPieces(int count, std::span<const PieceId> kinds) {
  constexpr int kRowLength = 250;
  std::vector<LevelPiece> pieces;
  pieces.push_back({static_cast<int32_t>(PieceId::LevelStart), {0.0f, 1.0f, 0.0f}});
  pieces.push_back({static_cast<int32_t>(PieceId::LevelEnd), {6.0f, 1.0f, 0.0f}});
  for (int x = -4; x < 12; ++x)
    pieces.push_back(
        {static_cast<int32_t>(PieceId::GroundTop), {static_cast<float>(x), 0.0f, 0.0f}});
  for (int i = static_cast<int>(pieces.size()); i < count; ++i) {
    const int n = i - 18;
    const glm::vec3 at(static_cast<float>(n % kRowLength - kRowLength / 2),
                       static_cast<float>(-1 - 3 * (n / kRowLength)), 0.0f);
    pieces.push_back({static_cast<int32_t>(kinds[static_cast<size_t>(n) % kinds.size()]), at});
  }
  return LevelText::Write(pieces);
}

// What WriteLevels wrote.
struct WrittenLevels {
  size_t pngBytes = 0;
  std::vector<std::string> thumbTexts;
  std::map<std::string, std::vector<uint8_t>> pngByFile;
};

// `count` levels "Level 0.lvl" ... in `root`/myLevels, each with its own picture.
inline WrittenLevels WriteLevels(const std::filesystem::path& root, int count) {
  namespace fs = std::filesystem;
  WrittenLevels written;
  fs::create_directories(root / "myLevels");
  for (int i = 0; i < count; ++i) {
    std::vector<LevelPiece> pieces;
    for (int k = 0; k < 40; ++k)
      pieces.push_back({k % 12, {k * 1.0f, (k % 5) - 2.0f, 0.0f}});
    const std::vector<uint8_t> png = EncodeToPNG(LevelPainter(i).Paint());
    written.pngBytes += png.size();
    const std::string thumb = JsonByteArray::Write(png);
    written.thumbTexts.push_back(thumb);
    const fs::path file = root / "myLevels" / ("Level " + std::to_string(i) + ".lvl");
    Files::ReplaceAtomically(file, thumb + "\n" + LevelText::Write(pieces) + "\n", root);
    written.pngByFile[file.string()] = png;
  }
  return written;
}

}  // namespace lm::bench
