#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Scenes.h"
#include "content/templates/DevTemplates.h"
#include "engine/core/Application.h"
#include "engine/core/BuildSettings.h"
#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "engine/text/TextMesh.h"
#include "framework/services/Global.h"
#include "startup/FramesPerSecond.h"
#include "startup/GameCtrl.h"
#include "startup/TimeUICtrl.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class StartupToolsTest : public test::EngineTest {
 protected:
  StartupToolsTest() {
    engine().app().urlOpener = [this](std::string_view url) { opened.emplace_back(url); };
  }
  ~StartupToolsTest() override {
    Time::SetTimeScale(1.0f);
    RegisterScenes();
  }

  std::vector<std::string> opened;
};

// The frame rate counts real frames, so a paused game still shows it, every fifth frame.
TEST_F(StartupToolsTest, TheFrameCounterShowsTheRealRateInOrangeEvenWhileTimeStandsStill) {
  GameObject* o = CreateGameObject("fps");
  auto* mesh = o->AddComponent<TextMesh>();
  o->AddComponent<FramesPerSecond>();
  const Color orange = mesh->sharedMaterial().color();
  EXPECT_FLOAT_EQ(orange.g, 0.4f);
  EXPECT_FLOAT_EQ(orange.r, 1.0f);
  Time::SetTimeScale(0.0f);
  driver().SetFrameSeconds(1.0 / 50.0);
  Step(4);
  EXPECT_EQ(mesh->text, "") << "not before the fifth frame";
  Step();
  EXPECT_EQ(mesh->text, "50.0");
  driver().SetFrameSeconds(1.0 / 40.0);
  Step(4);
  EXPECT_EQ(mesh->text, "50.0");
  Step();
  EXPECT_EQ(mesh->text, "40.0");
}

TEST_F(StartupToolsTest, TheTimePanelStepsTheTimeScaleAndTogglesPlayAndPause) {
  TimeUICtrl* panel = Instantiate(*DevTemplates::TimePanel({72.0f, 0, 0}, {8.0f, 5.0f}), nullptr);
  EXPECT_FALSE(panel->contentParent->activeSelf());
  panel->Show();
  EXPECT_TRUE(panel->contentParent->activeSelf());
  EXPECT_FALSE(panel->btnShow->gameObject().activeSelf());
  EXPECT_EQ(panel->textTimeScale->text, "x1.0");
  EXPECT_EQ(panel->btnPlayToggle->textBtn->text, "pause");

  Time::SetTimeScale(0.05f);
  panel->OnBtnTimeDec();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(panel->textTimeScale->text, "x0.0");
  EXPECT_EQ(panel->btnPlayToggle->textBtn->text, "play");
  panel->OnBtnTimeDec();
  EXPECT_EQ(Time::timeScale(), 0.0f) << "never below 0";
  panel->OnBtnTimeInc();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
  EXPECT_EQ(panel->btnPlayToggle->textBtn->text, "pause");
  panel->OnBtnPlayToggle();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  panel->OnBtnPlayToggle();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(panel->textTimeScale->text, "x1.0");
  panel->Hide();
  EXPECT_FALSE(panel->contentParent->activeSelf());
  EXPECT_TRUE(panel->btnShow->gameObject().activeSelf());
}

// On Android the store's details page of the package; elsewhere the build's own store page.
TEST_F(StartupToolsTest, TheStorePageIsTheBuildsOwnOffAndroidAndTheAppsDetailsPageOnIt) {
  auto* ctrl = CreateGameObject("ctrl")->AddComponent<GameCtrl>();
  ctrl->buildSettings = BuildSettings::Parse(R"({
    "storePageUrl": {"value": "https://example.test/store"},
    "androidStoreDetailsUrl": {"value": "https://store.example.test/details"},
    "androidPackageId": {"value": "com.example.game"},
    "privacyPolicyUrl": {"value": "https://example.test/privacy"},
    "termsOfServiceUrl": {"value": "https://example.test/terms"}})",
                                             "test");
  SendMessage(ctrl->gameObject(), "openAppOnAppStore", {}, Receiver::Required);
  SendMessage(ctrl->gameObject(), "OpenURLPrivacy", {}, Receiver::Required);
  SendMessage(ctrl->gameObject(), "OpenURLTOS", {}, Receiver::Required);
  engine().app().platform = RuntimePlatform::Android;
  ctrl->openAppOnAppStore();
  EXPECT_EQ(opened,
            (std::vector<std::string>{"https://example.test/store", "https://example.test/privacy",
                                      "https://example.test/terms",
                                      "https://store.example.test/details?id=com.example.game"}));
  // Without the addresses nothing opens, and the log says which setting is missing.
  ctrl->buildSettings = BuildSettings();
  ctrl->OpenURLPrivacy();
  EXPECT_EQ(opened.size(), 4u);
  EXPECT_EQ(log_.Count(LogType::Warning, "privacyPolicyUrl"), 1);
}

TEST_F(StartupToolsTest, TheControllerLoadsTheMenuAndTheTutorialAndQuitsByName) {
  std::vector<std::string> built;
  SceneManager::Register("mainMenu", [&] { built.emplace_back("mainMenu"); });
  SceneManager::Register("tutorialHub", [&] { built.emplace_back("tutorialHub"); });
  GameObject* o = CreateGameObject("ctrl");
  o->AddComponent<GameCtrl>();
  SendMessage(*o, "LoadTutorial", {}, Receiver::Required);
  Step();
  SendMessage(*o, "LoadMainMenu", {}, Receiver::Required);
  Step();
  EXPECT_EQ(built, (std::vector<std::string>{"tutorialHub", "mainMenu"}));
  EXPECT_FALSE(engine().quitRequested());
  SendMessage(*o, "QuitGame", {}, Receiver::Required);
  EXPECT_TRUE(engine().quitRequested());
}

class PhoneStartupTest : public test::EngineTest {
 protected:
  static EngineConfig Phone() {
    EngineConfig config;
    config.mobile = true;
    return config;
  }
  PhoneStartupTest() : test::EngineTest(Phone()) {}
};

TEST_F(PhoneStartupTest, OnAPhoneTheControllerAsksForSixtyFramesAndSetsTheMobileFlag) {
  EXPECT_EQ(Application::targetFrameRate(), -1);
  CreateGameObject("ctrl")->AddComponent<GameCtrl>();
  EXPECT_EQ(Application::targetFrameRate(), 60);
  EXPECT_TRUE(Global::isMobilePlatform);
}

}  // namespace
}  // namespace lm
