#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "content/GameServices.h"
#include "content/Scenes.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameText.h"
#include "framework/ui/KTRButton3D.h"
#include "framework/ui/ScreenLayout.h"
#include "levels/LevelInventoryManager.h"
#include "menus/MainMenuManager.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

struct MenuCase {
  glm::ivec2 size;
  bool phone;
};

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
  MainMenuSafeAreaTest() : test::EngineTest(Config(GetParam())) {
    {
      SpawnBatch batch;
      CreateGameObject("Global")->AddComponent<Global>();
      GameServices::Build();
    }
    driver().StepUntil([] { return Global::gameText && Global::gameText->textLoaded; }, 10);
    Global::isMobilePlatform = GetParam().phone;
    RegisterScenes();
    engine().LoadSceneNow("mainMenu");
    Step(2);
  }
  ~MainMenuSafeAreaTest() override {
    LevelInventoryManager::levelsData.clear();
    Global::isMobilePlatform = false;
  }

  static const Camera& CameraOf(const GameObject& o) {
    for (Camera* c : Camera::allCameras()) {
      if ((c->cullingMask & (1u << o.layer())) != 0u) return *c;
    }
    throw std::runtime_error("no camera shows " + o.name());
  }
  // Every button shown lies in the safe area and, on a phone, is a thumb high and wide at least;
  // `functions` are the handlers of the buttons expected.
  static void ExpectButtonsInsideAndThumbSized(const std::set<std::string>& functions) {
    const glm::vec4 safe = ScreenLayout::safePixels();
    const float thumb = ScreenLayout::ThumbPixels();
    std::set<std::string> seen;
    for (const KTRButton3D* button : FindObjectsOfType<KTRButton3D>()) {
      if (!button->gameObject().activeInHierarchy() || !button->inputCollider) continue;
      SCOPED_TRACE(button->function);
      seen.insert(button->function);
      const Camera& cam = CameraOf(button->gameObject());
      const Bounds b = button->inputCollider->WorldBox().WorldBounds();
      const glm::vec2 lo(cam.WorldToScreenPoint(b.min));
      const glm::vec2 hi(cam.WorldToScreenPoint(b.max));
      EXPECT_GE(lo.x, safe.x - 0.5f);
      EXPECT_GE(lo.y, safe.y - 0.5f);
      EXPECT_LE(hi.x, safe.x + safe.z + 0.5f);
      EXPECT_LE(hi.y, safe.y + safe.w + 0.5f);
      if (GetParam().phone) {
        EXPECT_GE(hi.x - lo.x, thumb - 0.5f) << "narrower than a thumb";
        EXPECT_GE(hi.y - lo.y, thumb - 0.5f) << "lower than a thumb";
      }
    }
    EXPECT_EQ(seen, functions);
  }
};

// The header's, the new-level entry and the account bar's sign-ins.
TEST_P(MainMenuSafeAreaTest, TheBrowsersButtonsLieInTheSafeAreaAtThumbSize) {
  ExpectButtonsInsideAndThumbSized(
      {"OnBtnBack", "OnBtnSettings", "OnSelected", "OnBtnAppleSignIn", "OnBtnGoogleSignIn"});
}

TEST_P(MainMenuSafeAreaTest, TheTitleScreensButtonsLieInTheSafeAreaAtThumbSize) {
  FindObjectOfType<MainMenuManager>()->OpenScreenMain();
  Step(2);
  std::set<std::string> functions = {"OnBtnPlay",      "LoadTutorial", "OnBtnSettings",
                                     "OpenURLPrivacy", "OpenURLTOS",   "openAppOnAppStore"};
  if (!GetParam().phone) functions.insert("QuitGame");
  ExpectButtonsInsideAndThumbSized(functions);
}

INSTANTIATE_TEST_SUITE_P(Screens, MainMenuSafeAreaTest,
                         ::testing::Values(MenuCase{{390, 844}, true}, MenuCase{{720, 1280}, true},
                                           MenuCase{{2400, 1080}, true},
                                           MenuCase{{1280, 720}, false}));

}  // namespace
}  // namespace lm
