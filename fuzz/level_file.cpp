// A level folder holding one fuzzed level file and one good one: loading the folder must never
// crash or hide the good level, and the level text of every listed level must read safely.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "FuzzFolder.h"
#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/core/JsonByteArray.h"
#include "engine/render/Png.h"
#include "engine/render/Texture2D.h"
#include "levels/LevelInventoryManager.h"
#include "levels/LevelText.h"

namespace {

namespace fs = std::filesystem;

struct LevelFolder {
  LevelFolder() {
    lm::Debug::SetEcho(false);
    fs::create_directories(root / "myLevels");
    // The store keeps its levels in the engine's data folder.
    lm::EngineConfig config;
    config.dataDir = root.string();
    config.echoLog = false;
    engine = std::make_unique<lm::Engine>(config);
    lm::Texture2D picture(16, 8);
    picture.SetPixel(3, 2, {200, 40, 40, 255});
    goodThumb = lm::JsonByteArray::Write(lm::EncodeToPNG(picture));
    lm::Files::ReplaceAtomically(root / "myLevels" / "good.lvl", goodThumb + "\n" + goodText + "\n",
                                 root);
  }
  FuzzFolder folder{"level-file"};
  const fs::path root = folder.path();
  std::unique_ptr<lm::Engine> engine;
  const std::string goodText = R"~([{"id":3,"pos":"(4.00, -1.00, 0.00)"}])~";
  std::string goodThumb;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static LevelFolder folder;
  {
    std::ofstream fuzzed(folder.root / "myLevels" / "fuzzed.lvl",
                         std::ios::binary | std::ios::trunc);
    fuzzed.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  lm::LevelInventoryManager::LoadMySavedLevels();

  const lm::LevelData good = lm::LevelInventoryManager::GetLevelData("good");
  if (lm::LevelInventoryManager::levelsData.size() != 2 || good.texThumb == nullptr ||
      good.sTexData != folder.goodThumb || good.sLvlData != folder.goodText) {
    std::abort();
  }
  for (const lm::LevelData& level : lm::LevelInventoryManager::levelsData) {
    if (level.sLvlData) lm::LevelText::Read(*level.sLvlData);
  }
  return 0;
}
