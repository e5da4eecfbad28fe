/*
 * Loads the main menu scene on screens of several sizes and checks which buttons show and where
 * they land in pixels. One fixture builds the menu for the screen it starts on and runs once for
 * each listed case, while the other loads it at a desktop size and then changes the size and
 * platform flag under it. Both hand the expected handler names to the same check, which finds the
 * shown buttons itself. Scene loading comes last in the set-up, after the services, the scene
 * registration and the level files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include "content/Scenes.h"
#include "content/scenes/mainMenu/MainMenuFit.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "framework/services/Global.h"
#include "framework/ui/KTRButton3D.h"
#include "framework/ui/ScreenLayout.h"
#include "levels/LevelInventoryManager.h"
#include "menus/LevelSelectEntry.h"
#include "menus/MainMenuManager.h"
#include "menus/ScreenPlay.h"
#include "support/EngineTest.h"
#include "support/GameServicesUp.h"

namespace lm {
namespace {

// The flag is kept apart from the size because 1280x720 is run both as a phone and as a desktop.
struct MenuCase {
  glm::ivec2 size;
  bool phone;
};

// Finds the camera by testing the layer's bit in each culling mask: an object on layer 5 needs bit
// 32 set. If several cameras show the layer, the first in the list wins. With none it throws, so
// the caller never gets a null camera.
const Camera& CameraOf(const GameObject& o) {
  for (Camera* c : Camera::allCameras()) {
    if ((c->cullingMask & (1u << o.layer())) != 0u) return *c;
  }
  throw std::runtime_error("no camera shows " + o.name());
}

// Every button shown lies in the safe area and, on a phone, is a thumb high and wide at least;
// `functions` are the handlers of the buttons expected.
void ExpectShownButtonsInsideAndThumbSized(const std::set<std::string>& functions, bool phone) {
  const glm::vec4 safe = ScreenLayout::safePixels();
  const float thumb = ScreenLayout::ThumbPixels();
  std::set<std::string> seen;
  for (const KTRButton3D* button : FindObjectsOfType<KTRButton3D>()) {
    // A button skipped here is also left out of `seen`, so an expected one that is hidden or has
    // no collider fails the comparison at the end.
    if (!button->gameObject().activeInHierarchy() || !button->inputCollider) continue;
    SCOPED_TRACE(button->function);
    // Handlers are gathered in a set, so several level entries with OnSelected count once, though
    // each entry's position and size are still checked.
    seen.insert(button->function);
    const Camera& cam = CameraOf(button->gameObject());
    const Bounds b = button->inputCollider->WorldBox().WorldBounds();
    // The box's smallest and largest corners are taken as the lower left and upper right pixels,
    // which holds as long as the camera is not turned.
    const glm::vec2 lo(cam.WorldToScreenPoint(b.min));
    const glm::vec2 hi(cam.WorldToScreenPoint(b.max));
    // The safe area is given as x, y, width and height, so its right edge is x + z and its top y +
    // w. Half a pixel is allowed for rounding.
    EXPECT_GE(lo.x, safe.x - 0.5f);
    EXPECT_GE(lo.y, safe.y - 0.5f);
    EXPECT_LE(hi.x, safe.x + safe.z + 0.5f);
    EXPECT_LE(hi.y, safe.y + safe.w + 0.5f);
    if (phone) {
      EXPECT_GE(hi.x - lo.x, thumb - 0.5f) << "narrower than a thumb";
      EXPECT_GE(hi.y - lo.y, thumb - 0.5f) << "lower than a thumb";
    }
  }
  // Equality works both ways: a button that is missing fails, and so does one that shows without
  // being expected.
  EXPECT_EQ(seen, functions);
}

EngineConfig Config(const MenuCase& c) {
  EngineConfig config;
  config.screenWidth = c.size.x;
  config.screenHeight = c.size.y;
  config.mobile = c.phone;
  config.language = SystemLanguage::German;  // the longest link captions, with Russian
  return config;
}

// The main menu built for the screen it starts on.
class MainMenuSafeAreaTest : public test::EngineTest,
                             public ::testing::WithParamInterface<MenuCase> {
 protected:
  // The parameter is already set when googletest constructs the fixture, so the base class can be
  // given the configuration made from it.
  MainMenuSafeAreaTest() : test::EngineTest(Config(GetParam())) {
    // A player's own folder, made before the services start: a new player's gets the examples.
    std::filesystem::create_directories(dataDir() / "myLevels");
    test::StartGameServices(driver());
    // Set before the scene loads, so that the menu is built under the same platform flag as the
    // case.
    Global::isMobilePlatform = GetParam().phone;
    RegisterScenes();
    test::WriteFile(dataDir() / "myLevels" / "Meadow.lvl", "\n[]\n");
    engine().LoadSceneNow("mainMenu");
    Step(2);
  }
  // The level list is static and outlives the fixture; without this the next test in the process
  // would start with these levels.
  ~MainMenuSafeAreaTest() override { LevelInventoryManager::levelsData.clear(); }

  static void ExpectButtonsInsideAndThumbSized(const std::set<std::string>& functions) {
    ExpectShownButtonsInsideAndThumbSized(functions, GetParam().phone);
  }
};

// The header's, the entries, the selected entry's play, edit and delete, and the account bar's
// sign-ins.
TEST_P(MainMenuSafeAreaTest, TheBrowsersButtonsLieInTheSafeAreaAtThumbSize) {
  // If no entry were called Meadow, nothing would be selected here and the play, edit and delete
  // handlers expected below would be missing.
  for (const Ref<LevelSelectEntry>& entry :
       FindObjectOfType<MainMenuManager>()->screenPlay->entries()) {
    if (entry->sLevelName == "Meadow") entry->OnSelected();
  }
  Step();
  ExpectButtonsInsideAndThumbSized({"OnBtnBack", "OnBtnSettings", "OnSelected", "OnBtnPlay",
                                    "OnBtnEdit", "OnBtnDelete", "OnBtnAppleSignIn",
                                    "OnBtnGoogleSignIn"});
}

TEST_P(MainMenuSafeAreaTest, TheTitleScreensButtonsLieInTheSafeAreaAtThumbSize) {
  FindObjectOfType<MainMenuManager>()->OpenScreenMain();
  Step(2);
  std::set<std::string> functions = {"OnBtnPlay",      "LoadTutorial", "OnBtnSettings",
                                     "OpenURLPrivacy", "OpenURLTOS",   "openAppOnAppStore"};
  if (!GetParam().phone) functions.insert("QuitGame");
  ExpectButtonsInsideAndThumbSized(functions);
}

// Test names must differ within a suite: the suffix separates 1280x720phone from 1280x720desktop.
std::string ScreenName(const testing::TestParamInfo<MenuCase>& info) {
  const MenuCase& c = info.param;
  return std::to_string(c.size.x) + "x" + std::to_string(c.size.y) +
         (c.phone ? "phone" : "desktop");
}

INSTANTIATE_TEST_SUITE_P(Screens, MainMenuSafeAreaTest,
                         ::testing::Values(MenuCase{{390, 844}, true}, MenuCase{{720, 1280}, true},
                                           MenuCase{{1080, 2400}, true},
                                           MenuCase{{2400, 1080}, true},
                                           MenuCase{{1280, 720}, true},
                                           MenuCase{{1280, 720}, false}),
                         ScreenName);

// The main menu loaded on a desktop's window, which then changes its size.
class MainMenuResizeTest : public test::EngineTest {
 protected:
  // Leaves the scene unloaded, so that a test can choose the number of levels and even resize
  // first.
  MainMenuResizeTest() : test::EngineTest(Config({{1280, 720}, false})) {
    // A player's own folder, made before the services start: a new player's gets the examples.
    std::filesystem::create_directories(dataDir() / "myLevels");
    test::StartGameServices(driver());
    RegisterScenes();
  }
  ~MainMenuResizeTest() override { LevelInventoryManager::levelsData.clear(); }

  // Writes the files before the scene loads, so the browser finds them: Load(2) gives "Level 0"
  // and "Level 1", and Load(0) writes none.
  void Load(int levels) {
    for (int i = 0; i < levels; ++i) {
      test::WriteFile(dataDir() / "myLevels" / ("Level " + std::to_string(i) + ".lvl"), "\n[]\n");
    }
    engine().LoadSceneNow("mainMenu");
    Step(2);
  }
  // The flag and both dimensions change before a frame runs, so no frame sees a mixture. Stepping
  // for twice the settle time puts the caller's checks after the new layout.
  void Resize(glm::ivec2 size, bool phone) {
    Global::isMobilePlatform = phone;
    engine().app().screenWidth = size.x;
    engine().app().screenHeight = size.y;
    StepSeconds(2.0 * MainMenuFit::kSettleSeconds);
  }
  // Looked up at each call. Call it again after Resize instead of keeping a reference from before
  // it.
  static ScreenPlay& Browser() { return *FindObjectOfType<MainMenuManager>()->screenPlay; }
  static LevelSelectEntry& Entry(const std::string& name) {
    for (const Ref<LevelSelectEntry>& entry : Browser().entries()) {
      if (entry->sLevelName == name) return *entry;
    }
    throw std::runtime_error("no entry " + name);
  }
};

TEST_F(MainMenuResizeTest, ATurnedPhoneLaysTheBrowserOutAgainAndKeepsTheSelection) {
  Load(2);
  // The second of the two levels is chosen, so a selection that fell back to "Level 0" would be
  // noticed.
  Entry("Level 1").OnSelected();
  Step();
  const std::set<std::string> withSelection = {
      "OnBtnBack", "OnBtnSettings", "OnSelected",       "OnBtnPlay",
      "OnBtnEdit", "OnBtnDelete",   "OnBtnAppleSignIn", "OnBtnGoogleSignIn"};
  const struct {
    glm::ivec2 size;
    bool phone;
    int columns;
  } screens[] = {{{390, 844}, true, 1},
                 {{844, 390}, true, 5},
                 {{1280, 720}, false, 4},
                 {{720, 1280}, true, 1}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(testing::Message()
                 << screen.size.x << "x" << screen.size.y << (screen.phone ? " phone" : ""));
    Resize(screen.size, screen.phone);
    ScreenPlay& browser = Browser();
    ASSERT_NE(browser.selectedEntry(), nullptr);
    EXPECT_EQ(browser.selectedEntry()->sLevelName, "Level 1");
    EXPECT_TRUE(browser.selectedEntry()->btnsParent->activeSelf());
    EXPECT_EQ(ScreenPlay::ColumnsFor(browser.scrollZoneLevels->contentSize.x), screen.columns);
    // A new layout must not leave an earlier browser behind in the scene.
    EXPECT_EQ(FindObjectsOfType<ScreenPlay>().size(), 1u);
    ExpectShownButtonsInsideAndThumbSized(withSelection, screen.phone);
  }
}

TEST_F(MainMenuResizeTest, TheTitleScreenStaysShownThroughAResize) {
  Load(0);
  FindObjectOfType<MainMenuManager>()->OpenScreenMain();
  Step();
  // The fixture starts at 1280x720, so taking the phone first makes both passes a real change of
  // size.
  for (const bool phone : {true, false}) {
    SCOPED_TRACE(phone ? "phone" : "desktop");
    Resize(phone ? glm::ivec2(390, 844) : glm::ivec2(1280, 720), phone);
    std::set<std::string> functions = {"OnBtnPlay",      "LoadTutorial", "OnBtnSettings",
                                       "OpenURLPrivacy", "OpenURLTOS",   "openAppOnAppStore"};
    // The application started on a desktop, which keeps its way out.
    functions.insert("QuitGame");
    ExpectShownButtonsInsideAndThumbSized(functions, phone);
  }
}

// The grid keeps its scroll where the new layout still reaches that far, and stops at its end
// where it does not.
TEST_F(MainMenuResizeTest, TheGridKeepsItsScrollAsFarAsItStillReaches) {
  // No scene is loaded yet, so the browser is first built for this narrow screen, where the levels
  // stand in one column.
  Resize({390, 844}, true);
  Load(9);
  ScrollZone& zone = *Browser().scrollZoneLevels;
  // The scroll of 20 set next must lie within the range, or the later checks would start from
  // another position.
  ASSERT_GT(zone.scrollableDistance.y, 20.0f);
  zone.SetAtPos({0.0f, 20.0f});
  Resize({720, 1280}, true);  // a taller phone: still one column
  ScrollZone& taller = *Browser().scrollZoneLevels;
  EXPECT_FLOAT_EQ(taller.scrollTrans->localPosition().y, 20.0f);
  Resize({1280, 720}, false);  // four columns: three rows
  ScrollZone& wide = *Browser().scrollZoneLevels;
  // Makes sure the range is now shorter than the old scroll, so that the next line tests stopping
  // at the end and not keeping the position.
  EXPECT_LT(wide.scrollableDistance.y, 20.0f);
  EXPECT_FLOAT_EQ(wide.scrollTrans->localPosition().y, wide.scrollableDistance.y);
}

}  // namespace
}  // namespace lm
