#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/Png.h"
#include "framework/services/CSVReader.h"
#include "framework/services/DeveloperFolders.h"
#include "framework/services/SplitTexture.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

// The developers' tools with their folders handed in through the environment, as a build
// machine would.
class ContentToolsTest : public test::EngineTest {
 protected:
  ContentToolsTest() {
    setenv("LEDGEMAKER_CSV_DATA_FOLDER", csv.str().c_str(), 1);
    setenv("LEDGEMAKER_TILE_FOLDER", (tiles.path() / "out").c_str(), 1);
  }
  ~ContentToolsTest() override {
    unsetenv("LEDGEMAKER_CSV_DATA_FOLDER");
    unsetenv("LEDGEMAKER_TILE_FOLDER");
  }
  // The files under the tiles' parent folder, relative to it.
  std::vector<std::string> Written() const {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(tiles.path())) {
      if (e.is_regular_file()) names.push_back(fs::relative(e.path(), tiles.path()).string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempDir csv;
  test::TempDir tiles;
};

TEST_F(ContentToolsTest, TheCsvSumStopsAtTheFirstEmptyOrUnreadableLine) {
  const struct {
    const char* text;
    double total;
  } cases[] = {
      {"name,value\na,1.5\nb,2.25\n", 3.75},
      {"name,value\r\n a , 1.5 \r\nb,2.25,x\r\n", 3.75},
      {"name,value\na,1\n\nb,2\n", 1.0},
      {"name,value\na,1\nb\nc,2\n", 1.0},
      {"name,value\na,1\nb,two\nc,2\n", 1.0},
      {"name,value\na,1\nb,1e999\n", 1.0},
      {"name,value", 0.0},
      {"", 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CSVReader::SumSecondColumn(c.text), c.total);
  }
}

TEST_F(ContentToolsTest, TheCsvReaderLogsTheTotalOncePerTickOfItsFlag) {
  test::WriteFile(csv.path() / "prices.csv", "item,price\na,1.5\nb,2.25\n");
  auto* reader = CreateGameObject("CSV")->AddComponent<CSVReader>();
  reader->fileName = "prices.csv";
  reader->processNow = true;
  Step(3);
  EXPECT_FALSE(reader->processNow);
  EXPECT_EQ(log_.Count(LogType::Log, "3.75"), 1);

  reader->fileName = "missing.csv";
  reader->processNow = true;
  Step();
  EXPECT_EQ(log_.Count(LogType::Exception, "missing.csv"), 1) << "the frame loop reports it";
}

// A picture whose every tile of a 4 × 2 grid has its own colour.
std::shared_ptr<Texture2D> Quarters() {
  auto texture = std::make_shared<Texture2D>(256, 128);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 256; ++x) {
      const int tileFromTop = (127 - y) / 64 * 4 + x / 64;
      texture->SetPixel(x, y, {static_cast<uint8_t>(tileFromTop * 30), 0, 0, 255});
    }
  }
  return texture;
}

TEST_F(ContentToolsTest, APictureIsCutIntoTilesNumberedFromTheTopLeftOncePerRequest) {
  auto* splitter = CreateGameObject("Splitter")->AddComponent<SplitTexture>();
  splitter->useTexture = Quarters();
  splitter->columns = 4;
  splitter->rows = 2;
  splitter->savePath = "ground/";
  splitter->saveName = "tile_";
  splitter->process = true;
  Step();
  EXPECT_FALSE(splitter->process);
  std::vector<std::string> expected;
  for (int i = 0; i < 8; ++i)
    expected.push_back("out/ground/tile_" + std::to_string(i) + ".png");
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(Written(), expected);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const std::string png =
        test::ReadFile(tiles.path() / "out" / "ground" / ("tile_" + std::to_string(i) + ".png"));
    Texture2D tile(1, 1);
    ASSERT_TRUE(
        LoadImage(tile, std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size())));
    EXPECT_EQ(tile.width(), 64);
    EXPECT_EQ(tile.height(), 64);
    EXPECT_EQ(tile.GetPixel(0, 0).r, i * 30);
    EXPECT_EQ(tile.GetPixel(63, 63).r, i * 30);
  }

  fs::remove_all(tiles.path() / "out");
  Step(3);
  EXPECT_TRUE(Written().empty()) << "written once, not every frame";
}

// Grids without pixels and names that leave the tile folder write nothing anywhere.
TEST_F(ContentToolsTest, TilesWithoutPixelsAndNamesOutsideTheFolderAreRefused) {
  const struct {
    int columns;
    int rows;
    const char* savePath;
    const char* saveName;
  } cases[] = {
      {0, 2, "t/", "a"},        {4, 0, "t/", "a"},       {300, 2, "t/", "a"},
      {4, 200, "t/", "a"},      {-1, 2, "t/", "a"},      {4, 2, "../", "a"},
      {4, 2, "t/", "/../../b"}, {4, 2, "t/../../", "c"}, {4, 2, "/tmp/", "d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.columns << "x" << c.rows << " " << c.savePath << c.saveName);
    auto* splitter = CreateGameObject("Splitter")->AddComponent<SplitTexture>();
    splitter->useTexture = Quarters();
    splitter->columns = c.columns;
    splitter->rows = c.rows;
    splitter->savePath = c.savePath;
    splitter->saveName = c.saveName;
    splitter->process = true;
    Step();
    EXPECT_TRUE(Written().empty());
    EXPECT_FALSE(fs::exists("/tmp/d0.png"));
    Destroy(&splitter->gameObject());
  }
  EXPECT_EQ(log_.Count(LogType::Warning, "nothing written"), 8) << "rows of 0 do nothing";
}

TEST_F(ContentToolsTest, RelativeFoldersLieInTheDataFolder) {
  unsetenv("LEDGEMAKER_TILE_FOLDER");
  EXPECT_EQ(DeveloperFolders::Get(DeveloperFolders::kTiles), dataDir() / "developer" / "tiles");
  EXPECT_TRUE(DeveloperFolders::IsInside("/a/b/c.png", "/a/b/"));
  EXPECT_FALSE(DeveloperFolders::IsInside("/a/b", "/a/b"));
  EXPECT_FALSE(DeveloperFolders::IsInside("/a/bc/d.png", "/a/b"));
}

}  // namespace
}  // namespace lm
