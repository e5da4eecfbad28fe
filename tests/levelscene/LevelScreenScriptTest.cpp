#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/render/Png.h"
#include "levelscene/LevelSceneFixture.h"

namespace lm {
namespace {

// The game itself, headless, opening a level of its data folder from the command line and
// playing it by a script; the buttons' places come from the same scene loaded in this process.
class LevelScreenScriptTest : public test::LevelSceneFixture {
 protected:
  LevelScreenScriptTest() : LevelSceneFixture(Desktop()) {}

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
        fmt::format("{} --headless --data-dir '{}' {} --script '{}' >'{}' 2>&1", LM_BINARY_PATH,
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

TEST_F(LevelScreenScriptTest, ALevelThatIsNotThereStopsTheRunWithAReason) {
  EXPECT_NE(Run("--level Nowhere --edit", "quit\n"), 0);
  EXPECT_NE(Output().find("there is no level \"Nowhere\""), std::string::npos) << Output();
  EXPECT_NE(Run("--edit", "quit\n"), 0);
  EXPECT_NE(Output().find("--edit needs --level NAME"), std::string::npos) << Output();
}

}  // namespace
}  // namespace lm
