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

TEST_F(FilesTest, AFailedReplaceLeavesTheOldFileAndNoScratchFile) {
  const fs::path target = folder() / "level.lvl";
  Files::ReplaceAtomically(target, "old\n", scratch());

  // The disk fills up in the middle of the new content.
  {
    test::FileSizeLimit limit(4096);
    EXPECT_THROW(Files::ReplaceAtomically(target, std::string(10000, 'n'), scratch()),
                 std::system_error);
  }
  EXPECT_EQ(Files::ReadAll(target), "old\n");
  EXPECT_TRUE(ScratchIsEmpty());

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

TEST_F(FilesTest, ReadAllReadsEveryByteAndFailsOnMissingFiles) {
  const std::string bytes("a\0b\r\n\xFF", 6);
  test::WriteFile(folder() / "f", bytes);
  EXPECT_EQ(Files::ReadAll(folder() / "f"), bytes);
  EXPECT_THROW(Files::ReadAll(folder() / "missing"), std::system_error);
  EXPECT_THROW(Files::ReadAll(folder()), std::system_error);
}

}  // namespace
}  // namespace lm
