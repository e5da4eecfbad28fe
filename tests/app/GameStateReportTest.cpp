#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "app/GameStateReport.h"
#include "content/Scenes.h"
#include "levels/LevelInventoryManager.h"
#include "levelscene/LevelSceneFixture.h"
#include "menus/ScreenPlay.h"
#include "support/GameServicesUp.h"

namespace lm {
namespace {

// The pieces of the gap level: 26 columns of ground two deep, the start, the end and a bush.
constexpr int kGapLevelPieces = 55;

std::string Pair(glm::vec3 v) {
  return fmt::format("{:.2f},{:.2f}", v.x, v.y);
}

// The level scene on an upright phone, its state line as the game reports it.
class LevelSceneStateTest : public test::LevelSceneFixture {
 protected:
  LevelSceneStateTest() : LevelSceneFixture(test::Phone(390, 844)) {
    GameStateReport::Register(engine());
  }
  std::string State() { return engine().StateLine(); }
  // Play shows 20 units across an upright phone: 20 * 844 / 390 = 43.28 high. The editor's
  // camera at zoom x1 is 24 units high: 24 * 390 / 844 = 11.09 wide.
  static std::string CameraAndView(const char* view = "20.00,43.28") {
    return fmt::format("camera={} view={}", Pair(LevelCamera().transform().position()), view);
  }
};

TEST_F(LevelSceneStateTest, APlayShowsTheCharactersFeetGroundWinCameraViewAndPieces) {
  Open(test::GapLevel(), true);
  ASSERT_TRUE(driver().StepUntil([] { return Hero()->GetIsOnGround(); }, 60));
  EXPECT_EQ(State(), fmt::format("state scene=levelBase mode=play character=-6.00,-2.50 grounded=1 "
                                 "won=0 {} pieces={}",
                                 CameraAndView(), kGapLevelPieces));
  // Right held by one finger, jump by another a few frames later: off the ground, further on.
  Hold(0, *Screen().charInputMoveR);
  Step(10);
  Hold(1, *Screen().charInputJump);
  Step(5);
  const glm::vec3 feet = Feet();
  EXPECT_GT(feet.x, -6.0f);
  EXPECT_EQ(State(), fmt::format("state scene=levelBase mode=play character={} grounded=0 won=0 {} "
                                 "pieces={}",
                                 Pair(feet), CameraAndView(), kGapLevelPieces));
  Screen().OnLevelWin();
  EXPECT_NE(State().find(" won=1 "), std::string::npos) << State();
}

TEST_F(LevelSceneStateTest, TheEditorHasNoCharacterUntilATestPlayStarts) {
  Open(
      test::LevelOf(
          {{PieceId::GroundTop, 0, -3}, {PieceId::GroundTop, 1, -3}, {PieceId::LevelStart, 0, -2}}),
      false);
  EXPECT_EQ(State(),
            "state scene=levelBase mode=edit " + CameraAndView("11.09,24.00") + " pieces=3");
  TapButton("OnBtnTestPlay");
  Step(2);
  ASSERT_NE(Hero(), nullptr);
  EXPECT_EQ(State(), fmt::format("state scene=levelBase mode=play character={} grounded={} won=0 "
                                 "{} pieces=3",
                                 Pair(Feet()), Hero()->GetIsOnGround() ? 1 : 0, CameraAndView()));
}

// The main menu as the game builds it over the start-up's services.
class LevelBrowserStateTest : public test::EngineTest {
 protected:
  LevelBrowserStateTest() {
    // A player's own folder, made before the services start: a new player's gets the examples.
    std::filesystem::create_directories(dataDir() / "myLevels");
    test::StartGameServices(driver());
    RegisterScenes();
    GameStateReport::Register(engine());
  }
  ~LevelBrowserStateTest() override { LevelInventoryManager::levelsData.clear(); }
};

TEST_F(LevelBrowserStateTest, TheBrowserCountsThePlayersLevelsAndTheTitleScreenOnlyItsScene) {
  for (const char* name : {"Meadow", "Castle"})
    test::WriteFile(dataDir() / "myLevels" / (std::string(name) + ".lvl"), "\n[]\n");
  engine().LoadSceneNow("mainMenu");
  Step(2);
  EXPECT_EQ(engine().StateLine(), "state scene=mainMenu levels=2");
  ScreenPlay* browser = FindObjectOfType<ScreenPlay>();
  ASSERT_NE(browser, nullptr);
  browser->OnBtnBack();
  Step(2);
  EXPECT_EQ(engine().StateLine(), "state scene=mainMenu");
}

}  // namespace
}  // namespace lm
