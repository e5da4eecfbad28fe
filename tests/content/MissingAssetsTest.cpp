#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "content/ArtLibrary.h"
#include "engine/core/Files.h"
#include "engine/render/Png.h"
#include "engine/render/Texture2D.h"
#include "support/EngineTest.h"
#include "support/GameBinary.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

// The game as it ships (binary, fonts, assets) in a folder of its own, with some of its art and
// sounds missing or broken, run headless by a script.
class MissingAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (test::GameBinary() == nullptr) GTEST_SKIP() << test::kNoGameBinary;
    const fs::path built = fs::path(test::GameBinary()).parent_path();
    fs::create_directories(game());
    // A link when it can be made: the binary is large, and the game finds its files beside it.
    std::error_code error;
    fs::create_hard_link(test::GameBinary(), game() / "ledgemaker", error);
    if (error) fs::copy_file(test::GameBinary(), game() / "ledgemaker");
    fs::copy(built / "fonts", game() / "fonts", fs::copy_options::recursive);
    fs::copy(built / "assets", game() / "assets", fs::copy_options::recursive);
  }
  fs::path game() const { return dir_.path() / "game"; }
  fs::path asset(const std::string& relative) const { return game() / "assets" / relative; }

  int Run(const std::string& scene, const std::string& script) {
    test::WriteFile(dir_.path() / "script.txt", script);
    const std::string command =
        fmt::format("'{}' --headless --scene {} --data-dir '{}' --script '{}' >'{}' 2>&1",
                    (game() / "ledgemaker").string(), scene, (dir_.path() / "data").string(),
                    (dir_.path() / "script.txt").string(), (dir_.path() / "out.txt").string());
    return std::system(command.c_str());
  }
  std::string Output() const { return test::ReadFile(dir_.path() / "out.txt"); }
  int StandInPixels(const std::string& shot) const {
    Texture2D frame(1, 1);
    EXPECT_TRUE(LoadImage(frame, [&] {
      const std::string bytes = Files::ReadAll(dir_.path() / shot);
      return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }()));
    int count = 0;
    for (const Color32 pixel : frame.pixels())
      count += pixel == ArtLibrary::kStandInColour ? 1 : 0;
    return count;
  }

  test::TempDir dir_;
};

TEST_F(MissingAssetsTest, TheGameRunsOnWithAStandInAndAnErrorLineForEachBrokenFile) {
  fs::remove(asset("art/ui/panel_centre.svg"));
  test::WriteFile(asset("art/ui/button_up.svg"), "<svg broken");
  fs::remove(asset("art/pieces/end_door.svg"));
  fs::remove(asset("audio/click.score"));
  test::WriteFile(asset("audio/jingle.score"), "not a score ((");

  // The gallery, its settings dialog opened by a tap on its button.
  const std::string shot = (dir_.path() / "gallery.png").string();
  ASSERT_EQ(Run("widgetGallery",
                fmt::format("frames 20\ntap 1050 370\nframes 20\nscreenshot {}\nquit\n", shot)),
            0)
      << Output();
  const std::string gallery = Output();
  EXPECT_NE(gallery.find("[Error] The art assets/art/ui/panel_centre.svg is missing"),
            std::string::npos)
      << gallery;
  EXPECT_NE(gallery.find("button_up.svg has no usable view box"), std::string::npos) << gallery;
  EXPECT_NE(gallery.find("[Error] Missing sound assets/audio/click.score"), std::string::npos)
      << gallery;
  EXPECT_GT(StandInPixels("gallery.png"), 10000) << "the gaps are plain to see";

  // The start-up with its jingle, on to the main menu's title screen with its door.
  ASSERT_EQ(Run("loadGame", "wait 12\nquit\n"), 0) << Output();
  const std::string loading = Output();
  EXPECT_NE(loading.find("[Error] The art assets/art/pieces/end_door.svg is missing"),
            std::string::npos)
      << loading;
  EXPECT_NE(loading.find("jingle.score\" is broken"), std::string::npos) << loading;
}

}  // namespace
}  // namespace lm
