#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "levels/LevelInventoryManager.h"
#include "support/EngineTest.h"

namespace lm::test {

// A headless engine and an empty catalogue. The store's data folder is a folder inside the test's
// own one, so that even a path two levels above the level folder stays inside the test's folder.
class LevelStoreTest : public EngineTest {
 protected:
  LevelStoreTest();
  ~LevelStoreTest() override;

  std::filesystem::path storeDir() const { return dataDir() / "player"; }
  std::filesystem::path levelFolder() const { return storeDir() / "myLevels"; }
  void WriteLevelFile(const std::string& fileName, const std::string& contents) const;
  std::string ReadLevelFile(const std::string& levelName) const;
  // The names in `levelsData`, in list order.
  static std::vector<std::string> ListedNames();
  // Every file and folder under `folder`, relative and sorted.
  static std::vector<std::string> Tree(const std::filesystem::path& folder);

  // A 512 x 256 picture as the editor takes them: sky, ground, blocks and the character.
  static std::shared_ptr<Texture2D> PaintThumbnail();
};

}  // namespace lm::test
