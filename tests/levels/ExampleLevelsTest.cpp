#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "levels/ExampleLevels.h"
#include "levels/LevelInventoryManager.h"
#include "support/EngineTest.h"
#include "support/FileSizeLimit.h"
#include "support/GameBinary.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

class ExampleLevelsTest : public test::EngineTest {
 protected:
  ExampleLevelsTest() {
    fs::create_directories(bundle_.path());
    for (const char* name : {"First.lvl", "Second.lvl"}) {
      files_.push_back(bundle_.path() / name);
      test::WriteFile(files_.back(), std::string("\n[]\n") + name);
    }
  }
  ~ExampleLevelsTest() override { LevelInventoryManager::levelsData.clear(); }
  fs::path Levels() const { return dataDir() / "myLevels"; }

  test::TempDir bundle_;
  std::vector<fs::path> files_;
};

TEST_F(ExampleLevelsTest, AFirstStartGetsTheExamplesInANewLevelFolder) {
  // A scratch folder left by a start that died half-way is cleared first.
  fs::create_directories(dataDir() / "myLevels.examples");
  test::WriteFile(dataDir() / "myLevels.examples" / "Half.lvl", "\n");
  files_.push_back(bundle_.path() / "Missing.lvl");
  EXPECT_TRUE(ExampleLevels::CopyOnFirstStart(files_));
  EXPECT_EQ(test::ReadFile(Levels() / "First.lvl"), "\n[]\nFirst.lvl");
  EXPECT_EQ(test::ReadFile(Levels() / "Second.lvl"), "\n[]\nSecond.lvl");
  EXPECT_FALSE(fs::exists(Levels() / "Half.lvl"));
  EXPECT_FALSE(fs::exists(dataDir() / "myLevels.examples"));
  EXPECT_EQ(log_.Count(LogType::Error, "Can't copy an example level"), 1);
  LevelInventoryManager::LoadMySavedLevels();
  EXPECT_EQ(LevelInventoryManager::levelsData.size(), 2u);
}

TEST_F(ExampleLevelsTest, ALevelFolderThatExistsIsNeverTouched) {
  fs::create_directories(Levels());
  EXPECT_FALSE(ExampleLevels::CopyOnFirstStart(files_));
  EXPECT_TRUE(fs::is_empty(Levels())) << "a player who deleted every level keeps none";
  test::WriteFile(Levels() / "Mine.lvl", "\n[]\n");
  EXPECT_FALSE(ExampleLevels::CopyOnFirstStart(files_));
  EXPECT_EQ(std::distance(fs::directory_iterator(Levels()), fs::directory_iterator()), 1);
  // A second start after the first copy changes nothing either.
  fs::remove_all(Levels());
  EXPECT_TRUE(ExampleLevels::CopyOnFirstStart(files_));
  fs::remove(Levels() / "First.lvl");
  EXPECT_FALSE(ExampleLevels::CopyOnFirstStart(files_));
  EXPECT_FALSE(fs::exists(Levels() / "First.lvl"));
}

TEST_F(ExampleLevelsTest, ADataFolderThatCantBeWrittenGetsNoHalfSetAndOnlyAWarning) {
  if (!test::FileSizeLimit::Available()) GTEST_SKIP() << "no file size limit here";
  {
    test::FileSizeLimit full(0);
    EXPECT_FALSE(ExampleLevels::CopyOnFirstStart(files_));
  }
  EXPECT_FALSE(fs::exists(Levels()));
  EXPECT_FALSE(fs::exists(dataDir() / "myLevels.examples"));
  EXPECT_EQ(log_.Count(LogType::Warning, "Can't set out the example levels"), 1);
  EXPECT_EQ(log_.Count(LogType::Error), 0) << "the player's device, not a fault of the game";
}

// The game itself on a fresh data folder: whatever scene or level it opens first, the examples
// are there before anything lists the levels (which makes the folder).
TEST_F(ExampleLevelsTest, EveryWayOfStartingTheGameSetsOutTheExamples) {
  if (test::GameBinary() == nullptr) GTEST_SKIP() << test::kNoGameBinary;
  const std::vector<std::string> examples = {"First Steps.lvl", "Up and Over.lvl",
                                             "Wall Runner.lvl"};
  for (const char* start :
       {"", "--scene mainMenu", "--scene levelBase", "--scene tutorialHub", "--scene widgetGallery",
        "--level 'Up and Over'", "--level 'Wall Runner' --edit"}) {
    SCOPED_TRACE(start);
    const fs::path data = dataDir() / "game";
    fs::remove_all(data);
    const fs::path out = dataDir() / "out.txt";
    const std::string command =
        fmt::format("{} --headless --data-dir '{}' {} --quit-after 2 >'{}' 2>&1",
                    test::GameBinary(), data.string(), start, out.string());
    EXPECT_EQ(std::system(command.c_str()), 0) << test::ReadFile(out);
    std::vector<std::string> listed;
    std::error_code error;
    for (fs::directory_iterator it(data / "myLevels", error), end; !error && it != end; ++it)
      listed.push_back(it->path().filename().string());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, examples);
  }
}

}  // namespace
}  // namespace lm
