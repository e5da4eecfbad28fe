#pragma once

// Saved levels as the game writes them, for the benchmarks that list or open them: each with a
// thumbnail painted as the editor's camera shows a level (LevelPainter), and 40 pieces.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "LevelPainter.h"
#include "engine/core/Files.h"
#include "engine/core/JsonByteArray.h"
#include "engine/render/Png.h"
#include "engine/render/Texture2D.h"
#include "levels/LevelText.h"

namespace lm::bench {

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
