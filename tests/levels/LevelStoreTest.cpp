#include "levels/LevelStoreTest.h"

#include <algorithm>

namespace lm::test {

namespace fs = std::filesystem;

LevelStoreTest::LevelStoreTest() {
  fs::create_directories(storeDir());
  engine().app().dataPath = storeDir().string();
  LevelInventoryManager::levelsData.clear();
}

LevelStoreTest::~LevelStoreTest() {
  LevelInventoryManager::levelsData.clear();
}

void LevelStoreTest::WriteLevelFile(const std::string& fileName,
                                    const std::string& contents) const {
  fs::create_directories(levelFolder());
  WriteFile(levelFolder() / fileName, contents);
}

std::string LevelStoreTest::ReadLevelFile(const std::string& levelName) const {
  return ReadFile(levelFolder() / (levelName + ".lvl"));
}

std::vector<std::string> LevelStoreTest::ListedNames() {
  std::vector<std::string> names;
  for (const LevelData& level : LevelInventoryManager::levelsData) {
    names.push_back(level.sName.value_or("<none>"));
  }
  return names;
}

std::vector<std::string> LevelStoreTest::Tree(const fs::path& folder) {
  std::vector<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    entries.push_back(fs::relative(entry.path(), folder).string());
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::shared_ptr<Texture2D> LevelStoreTest::PaintThumbnail() {
  auto tex = std::make_shared<Texture2D>(512, 256);
  const auto fill = [&](int x0, int y0, int x1, int y1, Color32 c) {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x)
        tex->SetPixel(x, y, c);
    }
  };
  for (int y = 0; y < 256; ++y) {  // sky, lighter towards the horizon
    fill(0, y, 512, y + 1, {static_cast<uint8_t>(120 + (255 - y) / 4), 190, 240, 255});
  }
  fill(0, 0, 512, 40, {120, 80, 40, 255});       // dirt
  fill(0, 40, 512, 48, {70, 170, 60, 255});      // grass
  fill(150, 96, 230, 120, {40, 30, 20, 255});    // a block's outline
  fill(153, 99, 227, 117, {200, 120, 60, 255});  // and its face
  for (int y = -14; y <= 14; ++y) {              // the character
    for (int x = -14; x <= 14; ++x) {
      if (x * x + y * y <= 196) tex->SetPixel(80 + x, 62 + y, {250, 210, 40, 255});
    }
  }
  tex->Apply();
  return tex;
}

}  // namespace lm::test
