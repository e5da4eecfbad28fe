#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/JsonByteArray.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/Png.h"
#include "levels/LevelStoreTest.h"
#include "levels/LevelText.h"
#include "support/DecimalCommaLocale.h"
#include "support/ReadOnlyFolder.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using Store = LevelInventoryManager;

class LevelInventoryManagerTest : public test::LevelStoreTest {};

struct ListingCase {
  std::string fileName;
  std::string contents;
  std::string name;
  std::optional<std::string> sTexData;
  std::optional<std::string> sLvlData;
};

TEST_F(LevelInventoryManagerTest, ListsEveryFileOfTheFolderAsALevel) {
  const std::string thumb = JsonByteArray::Write(EncodeToPNG(*PaintThumbnail()));
  const ListingCase cases[] = {
      {"Level 1.lvl", thumb + "\n[]\n", "Level 1", thumb, "[]"},
      {"notes.txt", "hello", "notes.txt", "hello", std::nullopt},
      {"a.lvl.lvl", "\n[]\n", "a", "", "[]"},
      {"my.lvl.backup", "\n[]\n", "my.backup", "", "[]"},
      {"empty.lvl", "", "empty", std::nullopt, std::nullopt},
      {"one line.lvl", "\n", "one line", "", std::nullopt},
      {"three.lvl", "x\ny\nz\n", "three", "x", "y"},
      {"crlf.lvl", "\r\n[]\r\n", "crlf", "", "[]"},
      {"bom.lvl", "\xEF\xBB\xBF\n[]", "bom", "", "[]"},
  };
  for (const ListingCase& c : cases)
    WriteLevelFile(c.fileName, c.contents);
  fs::create_directories(levelFolder() / "folder.lvl");
  Store::levelsData.push_back({"stale", nullptr, "", "[]"});

  Store::LoadMySavedLevels();

  std::vector<std::string> folderOrder;
  for (const auto& entry : fs::directory_iterator(levelFolder())) {
    if (entry.is_regular_file()) folderOrder.push_back(entry.path().filename().string());
  }
  ASSERT_EQ(Store::levelsData.size(), std::size(cases));
  for (size_t i = 0; i < folderOrder.size(); ++i) {
    const auto c = std::find_if(std::begin(cases), std::end(cases),
                                [&](const ListingCase& k) { return k.fileName == folderOrder[i]; });
    ASSERT_NE(c, std::end(cases));
    SCOPED_TRACE(c->fileName);
    const LevelData& level = Store::levelsData[i];
    EXPECT_EQ(level.sName, c->name) << "listed in the folder's own order";
    EXPECT_EQ(level.sLvlData, c->sLvlData);
    EXPECT_EQ(level.texThumb, nullptr) << "the listing decodes no picture";
    // A record handed out has its thumbnail text read from the file, and its picture.
    const LevelData handed = Store::GetLevelData(*level.sName);
    EXPECT_EQ(handed.sTexData, c->sTexData);
    EXPECT_EQ(handed.texThumb != nullptr, c->fileName == "Level 1.lvl");
  }
  EXPECT_EQ(log_.Count(LogType::Error), 0);
}

TEST_F(LevelInventoryManagerTest, AMissingFolderIsCreatedAndListsNothing) {
  Store::levelsData.push_back({"stale", nullptr, "", "[]"});
  Store::LoadMySavedLevels();
  EXPECT_TRUE(fs::is_directory(levelFolder()));
  EXPECT_TRUE(Store::levelsData.empty());
}

class UnlistableFolderTest : public test::LevelStoreTest {
 protected:
  ~UnlistableFolderTest() override {
    std::error_code ignored;
    fs::permissions(levelFolder(), fs::perms::owner_all, ignored);
  }
  // The listing gives no levels, an error line with the reason and the flag that the browser's
  // notice shows on, never an exception.
  void ExpectNothingListed(std::initializer_list<std::errc> reasons) {
    Store::levelsData.push_back({"stale", nullptr, "", "[]"});
    EXPECT_NO_THROW(Store::LoadMySavedLevels());
    EXPECT_TRUE(Store::levelsData.empty());
    EXPECT_TRUE(Store::listingFailed);
    EXPECT_EQ(log_.Count(LogType::Error, "Can't list the levels in"), 1);
    int named = 0;
    for (const std::errc reason : reasons)
      named += log_.Count(LogType::Error, std::make_error_code(reason).message());
    EXPECT_EQ(named, 1) << "the reason, in the platform's words";
  }
};

// Something else in the level folder's place; once it is gone the next listing starts afresh.
TEST_F(UnlistableFolderTest, AFileOrALoopInTheFoldersPlaceListsNothing) {
  const struct {
    const char* what;
    void (*make)(const fs::path& folder);
    std::errc reason;
  } cases[] = {
      {"a file", [](const fs::path& f) { test::WriteFile(f, "not a folder"); },
       std::errc::not_a_directory},
      {"a link to itself", [](const fs::path& f) { fs::create_symlink(f.filename(), f); },
       std::errc::too_many_symbolic_link_levels},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log_.Clear();
    fs::remove_all(levelFolder());
    c.make(levelFolder());
    ExpectNothingListed({c.reason});
  }
  fs::remove_all(levelFolder());
  WriteLevelFile("Castle.lvl", "\n[]\n");
  Store::LoadMySavedLevels();
  EXPECT_EQ(ListedNames(), std::vector<std::string>{"Castle"});
  EXPECT_FALSE(Store::listingFailed);
}

TEST_F(UnlistableFolderTest, AFolderWithoutReadPermissionListsNothing) {
  WriteLevelFile("Castle.lvl", "\n[]\n");
  fs::permissions(levelFolder(), fs::perms::owner_write | fs::perms::owner_exec);
  std::error_code error;
  fs::directory_iterator probe(levelFolder(), error);
  if (!error) GTEST_SKIP() << "this process reads folders whatever their mode";
  ExpectNothingListed({std::errc::permission_denied});
}

TEST_F(UnlistableFolderTest, AReadOnlyDataFolderWithoutALevelFolderListsNothing) {
  test::ReadOnlyFolder readOnly(storeDir());
  if (readOnly.Writable()) GTEST_SKIP() << "this machine can't make a folder read-only";
  ExpectNothingListed({std::errc::permission_denied, std::errc::operation_not_permitted,
                       std::errc::read_only_file_system});
  EXPECT_FALSE(fs::exists(levelFolder()));
}

TEST_F(LevelInventoryManagerTest, AThumbnailPictureSurvivesTheFile) {
  const std::shared_ptr<Texture2D> picture = PaintThumbnail();
  LevelData level{"Castle", nullptr, std::nullopt, "[]"};
  level = Store::SaveScreenshot(level, picture);
  EXPECT_EQ(level.texThumb, picture);

  const std::string file = ReadLevelFile("Castle");
  ASSERT_TRUE(file.starts_with("[137,80,78,71,13,10,26,10,")) << file.substr(0, 40);
  EXPECT_TRUE(file.ends_with("]\n[]\n"));
  EXPECT_EQ(file, *level.sTexData + "\n[]\n");

  Store::LoadMySavedLevels();
  ASSERT_EQ(Store::levelsData.size(), 1u);
  const LevelData loaded = Store::GetLevelData("Castle");
  EXPECT_EQ(loaded.sTexData, level.sTexData);
  ASSERT_NE(loaded.texThumb, nullptr);
  EXPECT_EQ(loaded.texThumb->width(), 512);
  EXPECT_EQ(loaded.texThumb->height(), 256);
  EXPECT_EQ(loaded.texThumb->wrapMode, TextureWrapMode::Clamp);
  EXPECT_EQ(loaded.texThumb->pixels(), picture->pixels());

  // A thumbnail of another size keeps its own size.
  auto small = std::make_shared<Texture2D>(8, 4);
  small->SetPixel(7, 3, {1, 2, 3, 255});
  EXPECT_EQ(Store::ConvertStringToTexture(JsonByteArray::Write(EncodeToPNG(*small)))->pixels(),
            small->pixels());
  EXPECT_EQ(Store::ConvertStringToTexture(std::nullopt), nullptr);
  EXPECT_EQ(Store::ConvertStringToTexture(""), nullptr);
}

TEST_F(LevelInventoryManagerTest, SavingWritesBothLinesAndKeepsTheListInStep) {
  LevelData fresh = Store::SaveLevel({"Fresh", nullptr, std::nullopt, std::nullopt}, {});
  EXPECT_EQ(ReadLevelFile("Fresh"), "\n[]\n") << "no thumbnail: an empty first line";
  EXPECT_EQ(fresh.sLvlData, "[]");
  EXPECT_EQ(fresh.sTexData, std::nullopt);

  Store::SaveLevel({"Second", nullptr, std::nullopt, std::nullopt}, {});
  Store::SaveLevel({"Third", nullptr, std::nullopt, std::nullopt}, {});
  const std::vector<LevelPiece> pieces = {{3, {4, -1, 0}}, {0, {0, 2, 0}}};
  const LevelData second = Store::SaveLevel(Store::GetLevelData("Second"), pieces);
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Fresh", "Second", "Third"}))
      << "an existing name is replaced in place";
  EXPECT_EQ(Store::GetLevelData("Second").sLvlData, second.sLvlData);
  EXPECT_EQ(ReadLevelFile("Second"),
            "\n[{\"id\":3,\"pos\":\"(4.00, -1.00, 0.00)\"},{\"id\":0,\"pos\":\"(0.00, 2.00, "
            "0.00)\"}]\n");

  // The thumbnail text is written again with later saves.
  const LevelData shot = Store::SaveScreenshot(second, PaintThumbnail());
  Store::SaveLevel(shot, pieces);
  EXPECT_EQ(ReadLevelFile("Second"), *shot.sTexData + "\n" + *second.sLvlData + "\n");

  Store::SaveLevel({"level", nullptr, std::nullopt, std::nullopt}, {});
  Store::SaveLevel({"Level", nullptr, std::nullopt, std::nullopt}, pieces);
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Fresh", "Second", "Third", "level", "Level"}))
      << "names differing by case are two levels, appended at the end";
  EXPECT_EQ(ReadLevelFile("level"), "\n[]\n");
  EXPECT_EQ(Tree(levelFolder()), (std::vector<std::string>{"Fresh.lvl", "Level.lvl", "Second.lvl",
                                                           "Third.lvl", "level.lvl"}));
  EXPECT_EQ(log_.lines().size(), 0u);
  EXPECT_THROW(Store::SaveScreenshot(fresh, nullptr), ArgumentNullError);
}

TEST_F(LevelInventoryManagerTest, ALevelWithoutANameIsNeverWritten) {
  const std::vector<std::string> before = Tree(dataDir());
  for (const std::optional<std::string>& name :
       {std::optional<std::string>(), std::optional<std::string>("")}) {
    const LevelData level{name, nullptr, "[1]", "[]"};
    EXPECT_EQ(Store::SaveLevel(level, std::vector<LevelPiece>{{1, {0, 0, 0}}}).sLvlData, "[]");
    EXPECT_EQ(Store::SaveScreenshot(level, PaintThumbnail()).sTexData, "[1]");
  }
  EXPECT_EQ(log_.Count(LogType::Warning, "Can't save level because it doesn't have a name"), 2);
  EXPECT_EQ(
      log_.Count(LogType::Warning, "Can't save screenshot because the level doesn't have a name"),
      2);
  EXPECT_TRUE(Store::levelsData.empty());
  EXPECT_EQ(Tree(dataDir()), before);
}

TEST_F(LevelInventoryManagerTest, PositionsUseAFullStopOnADecimalCommaDevice) {
  test::DecimalCommaLocale commaLocale;
  const std::vector<LevelPiece> pieces = {{5, {3, -7, 0}}};
  Store::SaveLevel({"Comma", nullptr, std::nullopt, std::nullopt}, pieces);
  EXPECT_EQ(ReadLevelFile("Comma"), "\n[{\"id\":5,\"pos\":\"(3.00, -7.00, 0.00)\"}]\n");
  Store::LoadMySavedLevels();
  EXPECT_EQ(LevelText::Read(*Store::GetLevelData("Comma").sLvlData), pieces);
}

TEST_F(LevelInventoryManagerTest, LooksUpAndDeletesByExactName) {
  Store::SaveLevel({"Keep", nullptr, std::nullopt, std::nullopt}, {});
  Store::SaveLevel({"Gone", nullptr, std::nullopt, std::nullopt}, {});
  Store::SaveLevel({"Lost file", nullptr, std::nullopt, std::nullopt}, {});

  const LevelData unknown = Store::GetLevelData("keep");
  EXPECT_FALSE(unknown.sName || unknown.texThumb || unknown.sTexData || unknown.sLvlData);
  EXPECT_EQ(Store::GetLevelData("Keep").sLvlData, "[]");

  EXPECT_FALSE(Store::DeleteLevel("gone")) << "not listed under that case";
  EXPECT_TRUE(Store::DeleteLevel("Gone"));
  EXPECT_FALSE(fs::exists(levelFolder() / "Gone.lvl"));
  EXPECT_FALSE(Store::DeleteLevel("Gone"));

  fs::remove(levelFolder() / "Lost file.lvl");
  EXPECT_FALSE(Store::DeleteLevel("Lost file"));
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Keep", "Lost file"}))
      << "a record whose file has gone stays";

  test::WriteFile(levelFolder() / "Unlisted.lvl", "\n[]\n");
  EXPECT_FALSE(Store::DeleteLevel("Unlisted"));
  EXPECT_TRUE(fs::exists(levelFolder() / "Unlisted.lvl"));
}

TEST_F(LevelInventoryManagerTest, TheComponentReloadsOnceBeforeItsFirstFrame) {
  WriteLevelFile("On disk.lvl", "\n[]\n");
  Store::levelsData.push_back({"stale", nullptr, "", "[]"});
  CreateGameObject("Levels")->AddComponent<LevelInventoryManager>();
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"stale"})) << "not yet";
  Step();
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"On disk"}));
  WriteLevelFile("Later.lvl", "\n[]\n");
  Step(3);
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"On disk"}));
}

}  // namespace
}  // namespace lm
