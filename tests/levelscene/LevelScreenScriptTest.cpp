#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "content/pieces/PieceIds.h"
#include "engine/render/Png.h"
#include "levels/LevelInventoryManager.h"
#include "levels/LevelText.h"
#include "levelscene/LevelSceneFixture.h"
#include "support/GameBinary.h"

namespace lm {
namespace {

// The game itself, headless, opening a level of its data folder from the command line and
// playing it by a script; the buttons' places come from the same scene loaded in this process.
class LevelScreenScriptTest : public test::LevelSceneFixture {
 protected:
  LevelScreenScriptTest() : LevelSceneFixture(Desktop()) {}
  void SetUp() override {
    if (test::GameBinary() == nullptr) GTEST_SKIP() << test::kNoGameBinary;
  }

  static EngineConfig Desktop() {
    EngineConfig config;
    config.language = SystemLanguage::English;
    return config;
  }
  std::filesystem::path Game() const { return dataDir() / "game"; }
  int Run(const std::string& options, const std::string& script) {
    const auto path = dataDir() / "script.txt";
    test::WriteFile(path, script);
    const std::string command =
        fmt::format("{} --headless --data-dir '{}' {} --script '{}' >'{}' 2>&1", test::GameBinary(),
                    Game().string(), options, path.string(), (dataDir() / "out.txt").string());
    return std::system(command.c_str());
  }
  std::string Output() const { return test::ReadFile(dataDir() / "out.txt"); }
  // Top-left pixels, as scripts give them.
  static std::string At(const Component& on) {
    const glm::vec2 p = Pixel(on);
    return fmt::format("{:.0f} {:.0f}", p.x, 720.0f - p.y);
  }
  static Color32 PixelOf(const Texture2D& shot, glm::vec2 bottomLeft) {
    return shot.GetPixel(static_cast<int>(bottomLeft.x), static_cast<int>(bottomLeft.y));
  }
};

TEST_F(LevelScreenScriptTest, ALevelOfTheDataFolderIsPlayedToTheWinFromTheCommandLine) {
  std::filesystem::create_directories(Game() / "myLevels");
  test::WriteFile(Game() / "myLevels" / "Meadow.lvl", "\n" + test::GapLevel() + "\n");
  Open(test::GapLevel(), true);
  UICtrl& ui = Screen();
  const std::string right = At(*ui.charInputMoveR);
  const std::string jump = At(*ui.charInputJump);
  ui.dialogWin->SetActive(true);
  const glm::vec2 panel = Pixel(*ui.animWin) - glm::vec2(2.8f, 2.0f) * 72.0f;  // its lower left
  const std::string exit = At(Button("OnBtnWinExit"));

  // The finger slides from running onto the jump button and back.
  const std::string shot = (dataDir() / "won.png").string();
  ASSERT_EQ(Run("--level Meadow",
                fmt::format("frames 5\ndown {0}\nwait 1.0\nmove {1}\nwait 0.35\nmove {0}\n"
                            "wait 3\nup\nframes 30\nscreenshot {2}\nframes 1\ntap {3}\nframes 3\n",
                            right, jump, shot, exit)),
            0)
      << Output();
  Texture2D won(1, 1);
  const std::string png = test::ReadFile(shot);
  ASSERT_TRUE(LoadImage(won, {reinterpret_cast<const uint8_t*>(png.data()), png.size()}));
  ASSERT_EQ(won.width(), 1280);
  // The win dialog's backdrop dims the sky in the corner; its panel is cream.
  const Color32 corner = PixelOf(won, {4.0f, 4.0f});
  EXPECT_LT(corner.b, 160) << "dimmed";
  EXPECT_GT(corner.b, corner.r);
  const Color32 cream = PixelOf(won, panel);
  EXPECT_GT(cream.r, 240);
  EXPECT_GT(cream.g, 230);
  EXPECT_LT(cream.b, cream.g);
}

// The developers' script that builds a level by touch alone, run on an empty level: ground,
// platforms, a wall, the start and the goal dropped from the palette, a platform dragged, one
// deleted and brought back by the undo button, the thumbnail taken, then a test play to the win.
TEST_F(LevelScreenScriptTest, AScriptBuildsALevelByTouchTakesItsThumbnailAndPlaysItToTheWin) {
  const auto folder = Game() / "myLevels";
  std::filesystem::create_directories(folder);
  test::WriteFile(folder / "Hills.lvl", "\n[]\n");
  const auto script = std::filesystem::path(LM_TEST_DATA_DIR).parent_path().parent_path() /
                      "tools" / "scripts" / "build-a-level-by-touch.txt";
  const std::string shots = (dataDir() / "shots").string();
  std::filesystem::create_directories(shots);
  const std::string command = fmt::format(
      "cd '{}' && {} --headless --mobile --data-dir '{}' --level Hills --edit --script '{}' "
      ">'{}' 2>&1",
      shots, test::GameBinary(), Game().string(), script.string(),
      (dataDir() / "out.txt").string());
  ASSERT_EQ(std::system(command.c_str()), 0) << Output();

  std::vector<LevelPiece> built;
  for (int x = -8; x <= 8; ++x)
    built.push_back({static_cast<int32_t>(PieceId::GroundTop), {x, -4, 0}});
  for (const auto& [id, x, y] : {std::tuple{PieceId::PlatformWide, -5, 0},
                                 {PieceId::Platform, 3, -1},
                                 {PieceId::Platform, 1, 1},
                                 {PieceId::BrickWall, 0, -3},
                                 {PieceId::LevelStart, -7, -3},
                                 {PieceId::LevelEnd, 6, -3}}) {
    built.push_back({static_cast<int32_t>(id), {x, y, 0}});
  }
  const std::string file = test::ReadFile(folder / "Hills.lvl");
  const size_t lineEnd = file.find('\n');
  EXPECT_EQ(file.substr(lineEnd + 1), LevelText::Write(built) + "\n");
  const std::shared_ptr<Texture2D> thumb =
      LevelInventoryManager::ConvertStringToTexture(file.substr(0, lineEnd));
  ASSERT_TRUE(thumb);
  EXPECT_EQ(thumb->width(), 512);
  EXPECT_EQ(thumb->height(), 256);
  const Color32 sky = PixelOf(*thumb, {256.0f, 200.0f});
  EXPECT_GT(sky.b, sky.r) << "the level's sky, not the controls";

  const auto shot = [&](const std::string& name) {
    Texture2D picture(1, 1);
    const std::string png =
        test::ReadFile(std::filesystem::path(shots) / ("build-" + name + ".png"));
    EXPECT_TRUE(LoadImage(picture, {reinterpret_cast<const uint8_t*>(png.data()), png.size()}))
        << name;
    return picture;
  };
  // The win dialog's panel is cream in the middle of the screen.
  const Color32 panel = PixelOf(shot("14-won"), {640.0f, 430.0f});
  EXPECT_GT(panel.r, 240);
  EXPECT_LT(panel.b, panel.g);
  for (const char* name : {"01-empty-editor", "06-dragged", "09-thumbnail-dialog", "13-jumping",
                           "15-back-in-the-editor"})
    EXPECT_EQ(shot(name).width(), 1280) << name;
}

TEST_F(LevelScreenScriptTest, ALevelThatIsNotThereStopsTheRunWithAReason) {
  EXPECT_NE(Run("--level Nowhere --edit", "quit\n"), 0);
  EXPECT_NE(Output().find("there is no level \"Nowhere\""), std::string::npos) << Output();
  EXPECT_NE(Run("--edit", "quit\n"), 0);
  EXPECT_NE(Output().find("--edit needs --level NAME"), std::string::npos) << Output();
}

}  // namespace
}  // namespace lm
