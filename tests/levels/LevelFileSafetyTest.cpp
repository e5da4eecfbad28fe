#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/JsonByteArray.h"
#include "engine/render/Png.h"
#include "levels/LevelStoreTest.h"
#include "levels/LevelText.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlyFolder.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using Store = LevelInventoryManager;
using test::ReadOnlyFolder;

class LevelFileSafetyTest : public test::LevelStoreTest {
 protected:
  // A saved level "Mine" with a thumbnail and one piece, and the catalogue as loaded from disk.
  void SaveMine() {
    const LevelData saved =
        Store::SaveScreenshot({"Mine", nullptr, std::nullopt, std::nullopt}, PaintThumbnail());
    Store::SaveLevel(saved, std::vector<LevelPiece>{{1, {2, 3, 0}}});
    mineFile_ = ReadLevelFile("Mine");
    Store::LoadMySavedLevels();
    mine_ = Store::GetLevelData("Mine");
  }
  // The failed save changed nothing: not the file, not the catalogue, not the caller's record.
  void ExpectUnchanged(const LevelData& returned) {
    EXPECT_EQ(ReadLevelFile("Mine"), mineFile_);
    ASSERT_EQ(Store::levelsData.size(), 1u);
    EXPECT_EQ(Store::levelsData[0].sLvlData, mine_.sLvlData);
    EXPECT_TRUE(Store::GetLevelData("Mine").sTexData == mine_.sTexData) << "the text is kept";
    EXPECT_EQ(returned.sLvlData, mine_.sLvlData);
    EXPECT_EQ(returned.sTexData, mine_.sTexData);
    EXPECT_EQ(returned.texThumb, mine_.texThumb);
    EXPECT_EQ(Tree(levelFolder()), (std::vector<std::string>{"Mine.lvl"}));
  }

  std::string mineFile_;
  LevelData mine_;
};

TEST_F(LevelFileSafetyTest, SavesLeaveNothingButTheLevelFiles) {
  const std::vector<std::string> before = Tree(storeDir());
  SaveMine();
  Store::SaveLevel({"Other", nullptr, std::nullopt, std::nullopt}, {});
  std::vector<std::string> expected = before;
  for (const char* entry : {"myLevels", "myLevels/Mine.lvl", "myLevels/Other.lvl"}) {
    expected.push_back(entry);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Tree(storeDir()), expected) << "no scratch file is left in the data folder";
}

TEST_F(LevelFileSafetyTest, AFullDiskLeavesTheOldFile) {
  if (!test::FileSizeLimit::Available()) GTEST_SKIP() << "no file size limit here";
  SaveMine();
  const std::vector<std::string> dataBefore = Tree(dataDir());
  LevelData returned;
  {
    // The new file can't grow beyond half of the old one.
    test::FileSizeLimit limit(mineFile_.size() / 2);
    returned = Store::SaveLevel(mine_, std::vector<LevelPiece>{{9, {0, 0, 0}}});
  }
  ExpectUnchanged(returned);
  EXPECT_EQ(Tree(dataDir()), dataBefore);
  EXPECT_EQ(log_.Count(LogType::Error, "Level \"Mine\" was not saved"), 1);
}

TEST_F(LevelFileSafetyTest, AReadOnlyFolderLeavesTheOldFile) {
  SaveMine();
  {
    ReadOnlyFolder readOnly(levelFolder());
    if (readOnly.Writable()) GTEST_SKIP() << "this machine can't make a folder read-only";
    ExpectUnchanged(Store::SaveLevel(mine_, std::vector<LevelPiece>{{9, {0, 0, 0}}}));
    ExpectUnchanged(Store::SaveScreenshot(mine_, std::make_shared<Texture2D>(4, 4)));
    EXPECT_FALSE(Store::DeleteLevel("Mine"));
    ExpectUnchanged(mine_);
  }
  EXPECT_EQ(log_.Count(LogType::Error, "Level \"Mine\" was not saved"), 2);
  EXPECT_EQ(log_.Count(LogType::Error, "Can't delete level \"Mine\""), 1);
  {
    // The data folder, where the new file is made first.
    ReadOnlyFolder readOnly(storeDir());
    ExpectUnchanged(Store::SaveLevel(mine_, {}));
  }
  EXPECT_EQ(log_.Count(LogType::Error, "Level \"Mine\" was not saved"), 3);
}

TEST_F(LevelFileSafetyTest, NamesThatAreNoPlainFileNameAreRefused) {
  SaveMine();
  const std::vector<std::string> before = Tree(dataDir());
  const std::string badNames[] = {"../escape",
                                  "../../escape",
                                  "sub/level",
                                  "back\\slash",
                                  ".",
                                  "..",
                                  "tab\tname",
                                  "line\nbreak",
                                  std::string("nul\0byte", 8),
                                  "del\x7f",
                                  "a.lvl",
                                  ".lvl",
                                  "CON",
                                  "a?b",
                                  "end.",
                                  std::string(252, 'n')};
  for (const std::string& name : badNames) {
    SCOPED_TRACE(name);
    log_.Clear();
    const LevelData level{name, nullptr, std::nullopt, std::nullopt};
    EXPECT_EQ(Store::SaveLevel(level, std::vector<LevelPiece>{{1, {0, 0, 0}}}).sLvlData,
              std::nullopt);
    EXPECT_EQ(Store::SaveScreenshot(level, PaintThumbnail()).sTexData, std::nullopt);
    EXPECT_EQ(log_.Count(LogType::Warning, "Can't save level because the name"), 1);
    EXPECT_EQ(log_.Count(LogType::Warning, "Can't save screenshot because the name"), 1);
    ExpectUnchanged(mine_);
  }
  EXPECT_EQ(Tree(dataDir()), before) << "nothing written above the level folder either";

  // A listed record with such a name never reaches a file outside the level folder.
  test::WriteFile(storeDir() / "victim.lvl", "keep me");
  Store::UpdateLevelData({"../victim", nullptr, std::nullopt, "[]"});
  log_.Clear();
  EXPECT_FALSE(Store::DeleteLevel("../victim"));
  EXPECT_EQ(test::ReadFile(storeDir() / "victim.lvl"), "keep me");
  EXPECT_EQ(Store::levelsData.size(), 2u);
  EXPECT_EQ(log_.Count(LogType::Warning, "Can't delete level \"../victim\""), 1);
}

// Files that other platforms or older versions put in the folder, whose names the store would
// not give a new level: listed, playable and deletable all the same.
TEST_F(LevelFileSafetyTest, FilesWithNamesTheStoreWouldRefuseStayListedPlayableAndDeletable) {
  const std::string text = R"~([{"id":2,"pos":"(1.00, 0.00, 0.00)"}])~";
  const std::string longest(251, 'n');
  const struct {
    std::string file;
    std::string name;
  } files[] = {{"CON.lvl", "CON"},     {"a?b.lvl", "a?b"},         {"end..lvl", "end."},
               {"old.lvl.lvl", "old"}, {"notes.txt", "notes.txt"}, {longest + ".lvl", longest}};
  for (const auto& f : files)
    WriteLevelFile(f.file, "\n" + text + "\n");
  Store::LoadMySavedLevels();
  ASSERT_EQ(Store::levelsData.size(), std::size(files));
  for (const auto& f : files) {
    SCOPED_TRACE(f.file.substr(0, 20));
    EXPECT_EQ(LevelText::Read(*Store::GetLevelData(f.name).sLvlData).size(), 1u);
    EXPECT_TRUE(Store::DeleteLevel(f.name));
    EXPECT_EQ(Store::GetLevelData(f.name).sName, std::nullopt);
  }
  EXPECT_TRUE(Tree(levelFolder()).empty());
  EXPECT_EQ(log_.Count(LogType::Warning), 0);
}

TEST_F(LevelFileSafetyTest, ABrokenThumbnailHidesNoOtherLevel) {
  const std::string good = JsonByteArray::Write(EncodeToPNG(*PaintThumbnail()));
  const std::vector<std::pair<std::string, std::string>> files = {
      {"good 1.lvl", good + "\n[]\n"},
      {"not a list.lvl", "{\"png\":[137]}\n[{\"id\":1,\"pos\":\"(0.00, 0.00, 0.00)\"}]\n"},
      {"not a byte.lvl", "[137,80,300]\n[]\n"},
      {"not a png.lvl", "[1,2,3]\n[]\n"},
      {"not json.lvl", "[137,80,\n[]\n"},
      {"out of range.lvl", "[137,80,1e400]\n[]\n"},
      {"nul after.lvl", good + std::string("\0[1]", 4) + "\n[]\n"},
      {"good 2.lvl", good + "\n[]\n"},
  };
  for (const auto& [name, contents] : files)
    WriteLevelFile(name, contents);

  Store::LoadMySavedLevels();

  ASSERT_EQ(Store::levelsData.size(), files.size());
  for (const auto& [fileName, contents] : files) {
    const std::string name = fileName.substr(0, fileName.size() - 4);
    SCOPED_TRACE(name);
    const LevelData level = Store::GetLevelData(name);
    EXPECT_EQ(level.texThumb != nullptr, name.starts_with("good"));
    EXPECT_EQ(*level.sTexData + "\n" + *level.sLvlData + "\n", contents) << "both texts kept";
  }
  EXPECT_EQ(log_.Count(LogType::Error, "Can't read the thumbnail of level \"not a list\""), 1);
  EXPECT_EQ(log_.Count(LogType::Error, "Can't read the thumbnail of level \"not a byte\""), 1);
  EXPECT_EQ(log_.Count(LogType::Error, "Can't read the thumbnail of level \"out of range\""), 1)
      << "a number beyond a double is JSON, and no byte";
  EXPECT_EQ(log_.Count(LogType::Error, "PNG"), 1);
  EXPECT_EQ(log_.Count(LogType::Error), 4) << "text that is not JSON is no error";
}

// Bytes that are no PNG: the decoder's line says whose thumbnail it was, a nameless file's too.
TEST_F(LevelFileSafetyTest, APictureThatCantBeDecodedIsNamedByItsLevel) {
  const std::string broken = "[1,2,3]";
  WriteLevelFile("Hills.lvl", broken + "\n[]\n");
  WriteLevelFile(".lvl", broken + "\n[]\n");
  Store::LoadMySavedLevels();
  EXPECT_EQ(log_.Count(LogType::Error), 0) << "the listing decodes no picture";
  // A record handed out has its picture decoded.
  for (const char* name : {"Hills", ""})
    EXPECT_EQ(Store::GetLevelData(name).texThumb, nullptr);
  EXPECT_EQ(log_.Count(LogType::Error, "Can't decode PNG of level \"Hills\": "), 1);
  EXPECT_EQ(log_.Count(LogType::Error, "Can't decode PNG of level \"\": "), 1);
  EXPECT_EQ(Store::ConvertStringToTexture(broken, "Meadow"), nullptr);
  EXPECT_EQ(log_.Count(LogType::Error, "Can't decode PNG of level \"Meadow\": "), 1);
  EXPECT_EQ(Store::ConvertStringToTexture(broken), nullptr);
  EXPECT_EQ(log_.Count(LogType::Error, "Can't decode PNG of a level: "), 1);
}

// A one-colour grey picture: a few kilobytes of PNG however many pixels it decodes to.
std::string GreyThumbnail(uint32_t width, uint32_t height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_GRAY;
  const std::vector<uint8_t> pixels(size_t{width} * height, 128);
  png_alloc_size_t size = 0;
  EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
  std::vector<uint8_t> png(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr));
  png.resize(size);
  return JsonByteArray::Write(png);
}

TEST_F(LevelFileSafetyTest, PicturesLargerThanAnyThumbnailAreNotDecoded) {
  const std::string huge = GreyThumbnail(4096, 4096);
  EXPECT_LT(huge.size(), 200000u) << "small on disk";
  const std::vector<std::pair<std::string, std::string>> files = {
      {"huge", huge},
      {"wide", GreyThumbnail(1025, 8)},
      {"tall", GreyThumbnail(8, 513)},
      {"largest", GreyThumbnail(1024, 512)},
      {"real", JsonByteArray::Write(EncodeToPNG(*PaintThumbnail()))},
  };
  for (const auto& [name, thumbnail] : files)
    WriteLevelFile(name + ".lvl", thumbnail + "\n[]\n");
  Store::LoadMySavedLevels();
  ASSERT_EQ(Store::levelsData.size(), files.size());
  for (const auto& [name, thumbnail] : files) {
    SCOPED_TRACE(name);
    const LevelData level = Store::GetLevelData(name);
    EXPECT_EQ(level.texThumb != nullptr, name == "largest" || name == "real");
    EXPECT_EQ(level.sTexData, thumbnail) << "the text is kept";
  }
  EXPECT_EQ(log_.Count(LogType::Error, "larger than the 1024x512 of any thumbnail"), 3);
  EXPECT_EQ(log_.Count(LogType::Error, "level \"huge\": its picture is 4096x4096"), 1);
}

}  // namespace
}  // namespace lm
