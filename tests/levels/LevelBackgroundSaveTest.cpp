#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/LevelSaveQueue.h"
#include "levels/LevelStoreTest.h"
#include "levels/LevelText.h"
#include "support/ReadOnlyFolder.h"

namespace lm {
namespace {

using Store = LevelInventoryManager;

// A level of `count` pieces whose last piece tells the version apart.
std::vector<LevelPiece> Version(int version, int count = 2000) {
  std::vector<LevelPiece> pieces;
  for (int i = 0; i < count; ++i)
    pieces.push_back({i % 7, {static_cast<float>(i % 100), static_cast<float>(i / 100), 0.0f}});
  pieces.push_back({99, {static_cast<float>(version), -1.0f, 0.0f}});
  return pieces;
}

class LevelBackgroundSaveTest : public test::LevelStoreTest {
 protected:
  // Outcomes that earlier tests left are not this one's.
  LevelBackgroundSaveTest() { Store::TakeFinishedSaves(); }
  static LevelData Mine() { return {"Mine", nullptr, std::string("[1,2]"), std::nullopt}; }
  std::string FileOf(const std::vector<LevelPiece>& pieces) const {
    return "[1,2]\n" + LevelText::Write(pieces) + "\n";
  }
};

TEST_F(LevelBackgroundSaveTest, TheLastChangeWinsOnDiskAndInTheCatalogueInOrder) {
  for (int v = 0; v < 30; ++v)
    ASSERT_TRUE(Store::SaveLevelInBackground(Mine(), Version(v)));
  Store::FinishSaves();
  EXPECT_EQ(ReadLevelFile("Mine"), FileOf(Version(29)));
  EXPECT_EQ(Store::GetLevelData("Mine").sLvlData, LevelText::Write(Version(29)));
  EXPECT_EQ(Store::GetLevelData("Mine").sTexData, "[1,2]");

  // What was written came in the order it was made (waiting requests may have been replaced).
  const std::vector<Store::FinishedSave> finished = Store::TakeFinishedSaves();
  ASSERT_FALSE(finished.empty());
  EXPECT_LE(finished.size(), 30u);
  for (size_t i = 1; i < finished.size(); ++i)
    EXPECT_LT(finished[i - 1].ticket, finished[i].ticket);
  EXPECT_TRUE(finished.back().saved);
  EXPECT_EQ(finished.back().levelText, LevelText::Write(Version(29)));
  EXPECT_TRUE(Store::TakeFinishedSaves().empty()) << "each outcome is handed out once";

  // A save made on the caller's thread after background ones lands after them.
  ASSERT_TRUE(Store::SaveLevelInBackground(Mine(), Version(40)));
  Store::SaveLevel(Mine(), Version(41));
  EXPECT_EQ(ReadLevelFile("Mine"), FileOf(Version(41)));
  Store::FinishSaves();
  EXPECT_EQ(ReadLevelFile("Mine"), FileOf(Version(41)));
  EXPECT_EQ(Store::GetLevelData("Mine").sLvlData, LevelText::Write(Version(41)));
}

TEST_F(LevelBackgroundSaveTest, AFailedSaveIsReportedAndChangesNothing) {
  Store::SaveLevel(Mine(), Version(1));
  const std::string before = ReadLevelFile("Mine");
  {
    test::ReadOnlyFolder readOnly(levelFolder());
    if (readOnly.Writable()) GTEST_SKIP() << "this machine can't make a folder read-only";
    ASSERT_TRUE(Store::SaveLevelInBackground(Mine(), Version(2)));
    Store::FinishSaves();
  }
  const std::vector<Store::FinishedSave> finished = Store::TakeFinishedSaves();
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_FALSE(finished[0].saved);
  EXPECT_FALSE(finished[0].error.empty());
  EXPECT_EQ(log_.Count(LogType::Error, "Level \"Mine\" was not saved"), 1);
  EXPECT_EQ(ReadLevelFile("Mine"), before);
  EXPECT_EQ(Store::GetLevelData("Mine").sLvlData, LevelText::Write(Version(1)));
}

TEST_F(LevelBackgroundSaveTest, ANameThatCantBeAFileIsRefusedAtOnce) {
  for (const char* name : {"", "../out", "a/b"}) {
    EXPECT_FALSE(Store::SaveLevelInBackground({name, nullptr, std::nullopt, std::nullopt}, {}));
  }
  EXPECT_FALSE(Store::SaveLevelInBackground({}, {}));
  Store::FinishSaves();
  EXPECT_TRUE(Store::TakeFinishedSaves().empty());
  EXPECT_TRUE(!std::filesystem::exists(levelFolder()) || std::filesystem::is_empty(levelFolder()));
}

TEST_F(LevelBackgroundSaveTest, AQueueWritesWhatWaitsBeforeItStops) {
  const std::filesystem::path file = levelFolder() / "Queued.lvl";
  {
    LevelSaveQueue queue;
    for (int v = 0; v < 5; ++v)
      queue.Submit({"Queued", 0, file, storeDir(), "[1,2]", Version(v, 20000)});
  }
  EXPECT_EQ(ReadLevelFile("Queued"), FileOf(Version(4, 20000)));
}

}  // namespace
}  // namespace lm
