#include <gtest/gtest.h>

#include <localbackend/LocalScenarios.h>

#include <string>

#include "content/Scenes.h"
#include "content/scenes/mainMenu/MainMenuFit.h"
#include "content/scenes/mainMenu/MainMenuLayout.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "engine/render/Camera.h"
#include "framework/services/Global.h"
#include "framework/ui/AlertManager.h"
#include "framework/ui/KTRButton3D.h"
#include "menus/MainMenuManager.h"
#include "menus/ScreenPlay.h"
#include "support/GameServicesUp.h"
#include "support/OnlineTest.h"

namespace lm {
namespace {

// The main menu as the game builds it, with its online services on the local backend after an
// app transfer, answering in memory as the game's own does, and the development Apple provider:
// the player uses the browser's own sign-in buttons.
class BrowserSignInTest : public test::OnlineTest {
 protected:
  // `providers`: whether the online services have sign-in providers, as they do with a
  // development backend and have not with a hosted one.
  explicit BrowserSignInTest(bool providers = true) : OnlineTest({}, Transport::InMemory) {
    if (!providers) {
      online().appleSignIn = nullptr;
      online().googlePlayGames = nullptr;
    }
    localbackend::LocalScenarios::Seed(backend(), "transfer");
    test::StartGameServices(driver());
    RegisterScenes();
    engine().LoadSceneNow("mainMenu");
    Step(2);
  }
  ~BrowserSignInTest() override { RegisterScenes(); }

  KTRButton3D& Button(const std::string& function) {
    for (KTRButton3D* b : FindObjectsOfType<KTRButton3D>()) {
      if (b->function == function && b->gameObject().activeInHierarchy()) return *b;
    }
    throw std::runtime_error("no button " + function);
  }
  const Camera& CameraFor(const Component& c) const {
    for (Camera* camera : FindObjectsOfType<Camera>()) {
      if (camera->cullingMask & (1u << c.gameObject().layer())) return *camera;
    }
    throw std::runtime_error("no camera");
  }
  void Tap(const Component& c) {
    const glm::vec2 pixel(CameraFor(c).WorldToScreenPoint(c.transform().position()));
    for (bool down : {true, false}) {
      engine().input().QueuePointerMove(pixel);
      engine().input().QueueMouseButton(0, down);
      Step();
    }
  }
  int Lines(const std::string& text) const {
    int n = 0;
    for (const auto& line : log_.lines())
      n += line.message.find(text) != std::string::npos;
    return n;
  }
  bool AwaitLine(const std::string& text) {
    return Await([&] { return Lines(text) > 0; });
  }
  // Takes the alert's OK; the next Apple sign-in of the relinked player `account` stops at its
  // record, with one alert.
  void OkThenSignInAgain(const AlertManager& alerts, const std::string& account) {
    Tap(*alerts.shown()->btnOk);
    Step();
    EXPECT_EQ(alerts.shown(), nullptr);
    Tap(Button("OnBtnAppleSignIn"));
    ASSERT_TRUE(AwaitLine("Apple ID is already linked!"));
    EXPECT_EQ(Lines("Alert: Login Success \u2014 Apple ID Already linked!: playFabId: " + account),
              1);
    EXPECT_NE(alerts.shown(), nullptr);
  }
};

TEST_F(BrowserSignInTest, TheAppleButtonRelinksTheTransferredPlayerAndTheAlertsTakeTheOk) {
  const std::string old = backend().AccountWith("Custom", "pre-transfer-device-0713");
  ASSERT_FALSE(old.empty());
  ASSERT_NE(FindObjectOfType<ScreenPlay>(), nullptr);
  const KTRButton3D& apple = Button("OnBtnAppleSignIn");
  EXPECT_EQ(apple.gameObject().transform().parent()->gameObject().name(), "AccountBar");
  EXPECT_EQ(Button("OnBtnGoogleSignIn").callFunctionOn.Get(), apple.callFunctionOn.Get());

  Tap(apple);
  ASSERT_TRUE(AwaitLine("Alert: Apple ID Succesfully Linked: playFabId: " + old));
  EXPECT_EQ(backend().Identities(old).at("Apple"), backend().DevAppleUser());
  EXPECT_EQ(server().port(), 0) << "answered without listening";
  Await([&] { return Lines("Successfully saved customData to PlayFab.") >= 2; });
  EXPECT_EQ(backend().EntityObject(old, "customData"),
            (Json{{"isAppleRelinked", true}, {"levelsMade", 12}}));
  EXPECT_TRUE(backend().Tags(old).empty());

  // The alert stands over the browser until its OK; then the next sign-in stops at the record.
  auto* alerts = FindObjectOfType<AlertManager>();
  ASSERT_NE(alerts, nullptr);
  ASSERT_NE(alerts->shown(), nullptr);
  OkThenSignInAgain(*alerts, old);
}

// Turning the phone lays the browser out anew; the alert on show, the sign-in with its record
// of the player and the new bar's buttons carry on as before.
TEST_F(BrowserSignInTest, TheAlertAndTheSignInOutlastANewLayoutOfTheBrowser) {
  const std::string old = backend().AccountWith("Custom", "pre-transfer-device-0713");
  Tap(Button("OnBtnAppleSignIn"));
  ASSERT_TRUE(AwaitLine("Alert: Apple ID Succesfully Linked: playFabId: " + old));
  const Ref<AlertManager> alerts = FindObjectOfType<AlertManager>();
  ASSERT_TRUE(alerts);
  const Ref<AlertPanel> panel = alerts->shown();
  ASSERT_TRUE(panel);
  const ScreenPlay* before = FindObjectOfType<MainMenuManager>()->screenPlay.Get();

  Global::isMobilePlatform = true;
  engine().app().screenWidth = 390;
  engine().app().screenHeight = 844;
  StepSeconds(2.0 * MainMenuFit::kSettleSeconds);
  Global::isMobilePlatform = false;
  ASSERT_NE(FindObjectOfType<MainMenuManager>()->screenPlay.Get(), before) << "laid out anew";
  ASSERT_TRUE(alerts) << "the same alerts";
  ASSERT_TRUE(panel) << "the same alert still shows";
  EXPECT_EQ(alerts->shown(), panel.Get());
  OkThenSignInAgain(*alerts, old);  // through the new layout's buttons
}

// No provider: both buttons say so and tapping them shows an alert and sends nothing.
class BrowserWithoutSignInTest : public BrowserSignInTest {
 protected:
  BrowserWithoutSignInTest() : BrowserSignInTest(false) {}
};

TEST_F(BrowserWithoutSignInTest, BothButtonsSayNotAvailableAndOnlyShowAnAlert) {
  std::vector<KTRButton3D*> bar;
  for (KTRButton3D* b : FindObjectsOfType<KTRButton3D>()) {
    if (b->function == "OnBtnSignInUnavailable" && b->gameObject().activeInHierarchy())
      bar.push_back(b);
  }
  ASSERT_EQ(bar.size(), 2u);
  for (const KTRButton3D* b : bar)
    EXPECT_EQ(b->textBtn->text, "Not available on this device");
  EXPECT_THROW(Button("OnBtnAppleSignIn"), std::runtime_error);

  for (KTRButton3D* b : bar) {
    Tap(*b);
    EXPECT_EQ(WebRequestSystem::Current().inFlight(), 0u);
    auto* alerts = FindObjectOfType<AlertManager>();
    ASSERT_NE(alerts->shown(), nullptr);
    Tap(*alerts->shown()->btnOk);
  }
  StepSeconds(0.5);
  EXPECT_EQ(Lines("Alert: Not available on this device: Signing in with Apple or Google isn't "
                  "offered on this device."),
            2);
  EXPECT_EQ(WebRequestSystem::Current().inFlight(), 0u);
  EXPECT_EQ(Lines("Alert: "), 2);
}

}  // namespace
}  // namespace lm
