#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/object/ObjectStore.h"
#include "framework/services/Global.h"
#include "framework/ui/KTRButton3D.h"
#include "levels/LevelInventoryManager.h"
#include "menus/MainMenuManager.h"
#include "support/EngineTest.h"
#include "support/GameServicesUp.h"

namespace lm {
namespace {

struct TitleCase {
  int width;
  int height;
  bool column;  // the links stand one under another, else side by side
};

EngineConfig Screen(const TitleCase& c) {
  EngineConfig config;
  config.screenWidth = c.width;
  config.screenHeight = c.height;
  config.language = SystemLanguage::Russian;  // the longest link captions
  return config;
}

// The title screen open, with the game's services up.
class TitleScreenFixture : public test::EngineTest {
 protected:
  explicit TitleScreenFixture(EngineConfig config) : test::EngineTest(config) {
    test::StartGameServices(driver());
    RegisterScenes();
    engine().LoadSceneNow("mainMenu");
    Step();
    FindObjectOfType<MainMenuManager>()->OpenScreenMain();
    Step(2);
  }
  ~TitleScreenFixture() override { LevelInventoryManager::levelsData.clear(); }
};

class TitleScreenTest : public TitleScreenFixture, public ::testing::WithParamInterface<TitleCase> {
 protected:
  TitleScreenTest() : TitleScreenFixture(Screen(GetParam())) {}

  static const KTRButton3D& Button(const std::string& function) {
    for (const KTRButton3D* b : FindObjectsOfType<KTRButton3D>()) {
      if (b->function == function) return *b;
    }
    throw std::runtime_error("no button for " + function);
  }
};

// Wide screens keep the links in a row above the grass; narrow ones, whose interface shows more
// height than width, stack them under the tutorial, at full size.
TEST_P(TitleScreenTest, TheLinksStandWhereTheirCaptionsHaveRoom) {
  const glm::vec3 tutorial = Button("LoadTutorial").transform().position();
  std::vector<glm::vec3> links;
  for (const char* f : {"OpenURLPrivacy", "OpenURLTOS", "openAppOnAppStore"})
    links.push_back(Button(f).transform().position());
  for (size_t i = 1; i < links.size(); ++i) {
    if (GetParam().column) {
      EXPECT_FLOAT_EQ(links[i].x, links[0].x);
      EXPECT_LT(links[i].y, links[i - 1].y - 1.0f) << "one under another";
    } else {
      EXPECT_FLOAT_EQ(links[i].y, links[0].y);
      EXPECT_GT(links[i].x, links[i - 1].x + 1.0f) << "side by side";
    }
  }
  EXPECT_LT(links[0].y, tutorial.y - 1.0f) << "under the tutorial";
}

EngineConfig Desktop(bool canQuit) {
  EngineConfig config;
  config.canQuit = canQuit;
  return config;
}

class TitleScreenWayOutTest : public TitleScreenFixture {
 protected:
  explicit TitleScreenWayOutTest(bool canQuit) : TitleScreenFixture(Desktop(canQuit)) {}

  static bool HasQuitButton() {
    for (const KTRButton3D* b : FindObjectsOfType<KTRButton3D>()) {
      if (b->function == "QuitGame") return true;
    }
    return false;
  }
};

// A page can't close itself (its quit button froze it): the button is only there where the app
// may end itself.
class TitleScreenInPageTest : public TitleScreenWayOutTest {
 protected:
  TitleScreenInPageTest() : TitleScreenWayOutTest(false) {}
};
class TitleScreenOnDesktopTest : public TitleScreenWayOutTest {
 protected:
  TitleScreenOnDesktopTest() : TitleScreenWayOutTest(true) {}
};

TEST_F(TitleScreenInPageTest, HasNoQuitButton) {
  EXPECT_FALSE(HasQuitButton());
}
TEST_F(TitleScreenOnDesktopTest, HasAQuitButton) {
  EXPECT_TRUE(HasQuitButton());
}

INSTANTIATE_TEST_SUITE_P(Screens, TitleScreenTest,
                         ::testing::Values(TitleCase{1280, 720, false}, TitleCase{390, 844, true},
                                           TitleCase{720, 1280, true}));

}  // namespace
}  // namespace lm
