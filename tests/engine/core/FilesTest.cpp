#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Files.h"
#include "support/EngineTest.h"
#include "support/FileSizeLimit.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  FilesTest() {
    fs::create_directories(scratch());
    fs::create_directories(folder());
  }
  fs::path scratch() const { return dir_.path() / "scratch"; }
  fs::path folder() const { return dir_.path() / "data"; }
  bool ScratchIsEmpty() const { return fs::is_empty(scratch()); }

  test::TempDir dir_;
};

TEST_F(FilesTest, ReplaceAtomicallyCreatesAndReplacesWholeFiles) {
  const fs::path target = folder() / "level.lvl";
  Files::ReplaceAtomically(target, "first\n", scratch());
  EXPECT_EQ(Files::ReadAll(target), "first\n");
  Files::ReplaceAtomically(target, std::string(100000, 'x'), scratch());
  EXPECT_EQ(Files::ReadAll(target), std::string(100000, 'x'));
  Files::ReplaceAtomically(target, "", scratch());
  EXPECT_EQ(Files::ReadAll(target), "");
  EXPECT_TRUE(ScratchIsEmpty());
  EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);
}

TEST_F(FilesTest, AFullDiskLeavesTheOldFileAndNoScratchFile) {
  if (!test::FileSizeLimit::Available()) GTEST_SKIP() << "no file size limit here";
  const fs::path target = folder() / "level.lvl";
  Files::ReplaceAtomically(target, "old\n", scratch());
  {
    // The disk fills up in the middle of the new content.
    test::FileSizeLimit limit(4096);
    EXPECT_THROW(Files::ReplaceAtomically(target, std::string(10000, 'n'), scratch()),
                 std::system_error);
  }
  EXPECT_EQ(Files::ReadAll(target), "old\n");
  EXPECT_TRUE(ScratchIsEmpty());
}

TEST_F(FilesTest, AFailedReplaceLeavesTheOldFileAndNoScratchFile) {
  const fs::path target = folder() / "level.lvl";
  Files::ReplaceAtomically(target, "old\n", scratch());

  // The rename fails: a folder stands where the file should go.
  const fs::path blocked = folder() / "blocked.lvl";
  fs::create_directories(blocked / "inside");
  try {
    Files::ReplaceAtomically(blocked, "new\n", scratch());
    ADD_FAILURE() << "replacing a folder must fail";
  } catch (const std::system_error& e) {
    EXPECT_NE(std::string(e.what()).find(blocked.string()), std::string::npos) << e.what();
  }
  EXPECT_TRUE(fs::is_directory(blocked / "inside"));
  EXPECT_TRUE(ScratchIsEmpty());

  // No scratch folder at all.
  EXPECT_THROW(Files::ReplaceAtomically(target, "new\n", dir_.path() / "missing"),
               std::system_error);
  EXPECT_EQ(Files::ReadAll(target), "old\n");
}

// A run killed between writing a save's new file and renaming it leaves that file behind; the
// next start removes it, and nothing else.
TEST_F(FilesTest, TheNextStartRemovesTheNewFilesOfInterruptedSavesOnly) {
  const char* const leftovers[] = {".saving-a1B2c3", ".saving-ZZZZZZ"};
  const char* const kept[] = {".saving-",           ".saving-abc",   ".saving-abc1234",
                              ".saving-ab.123",     "saving-abc123", "x.saving-abc123",
                              ".saving-abc123.lvl", "settings.txt",  "myLevels/.saving-abc123",
                              "myLevels/level.lvl"};
  for (const char* name : leftovers)
    test::WriteFile(folder() / name, "half a sa");
  for (const char* name : kept) {
    fs::create_directories((folder() / name).parent_path());
    test::WriteFile(folder() / name, "keep");
  }
  fs::create_directories(folder() / ".saving-folder" / "inside");
  {
    EngineConfig config;
    config.dataDir = folder().string();
    config.echoLog = false;
    test::LogCapture log;
    Engine engine(config);
    EXPECT_EQ(log.Count(LogType::Log, "Removed 2 unfinished file(s) of an interrupted save"), 1);
  }
  for (const char* name : leftovers)
    EXPECT_FALSE(fs::exists(folder() / name)) << name;
  for (const char* name : kept)
    EXPECT_EQ(Files::ReadAll(folder() / name), "keep") << name;
  EXPECT_TRUE(fs::is_directory(folder() / ".saving-folder" / "inside"));
  EXPECT_EQ(Files::RemoveLeftoverScratchFiles(dir_.path() / "missing"), 0);
}

TEST_F(FilesTest, TheReplacedListenerHearsOfEachReplacementThatWorked) {
  int replaced = 0;
  Files::SetReplacedListener([&] { ++replaced; });
  Files::ReplaceAtomically(folder() / "a.lvl", "a\n", scratch());
  Files::ReplaceAtomically(folder() / "a.lvl", "b\n", scratch());
  fs::create_directories(folder() / "blocked.lvl" / "inside");
  EXPECT_THROW(Files::ReplaceAtomically(folder() / "blocked.lvl", "c\n", scratch()),
               std::system_error);
  EXPECT_EQ(replaced, 2);
  Files::SetReplacedListener({});
  Files::ReplaceAtomically(folder() / "a.lvl", "d\n", scratch());
  EXPECT_EQ(replaced, 2);
}

TEST_F(FilesTest, ReadAllReadsEveryByteAndFailsOnMissingFiles) {
  const std::string bytes("a\0b\r\n\xFF", 6);
  test::WriteFile(folder() / "f", bytes);
  EXPECT_EQ(Files::ReadAll(folder() / "f"), bytes);
  EXPECT_THROW(Files::ReadAll(folder() / "missing"), std::system_error);
  EXPECT_THROW(Files::ReadAll(folder()), std::system_error);
}

}  // namespace
}  // namespace lm
