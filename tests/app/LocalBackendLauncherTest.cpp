#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/LocalBackendLauncher.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "framework/ui/AlertManager.h"
#include "online/OnlineServices.h"
#include "online/OnlineSettings.h"
#include "online/PlayerSignIn.h"
#include "support/EngineTest.h"
#include "support/LoopbackHttpServer.h"

namespace lm {
namespace {

using localbackend::LocalBackendServer;

// The game's own backend as GameRunner starts it when the build names none.
class LocalBackendLauncherTest : public test::EngineTest {
 protected:
  ~LocalBackendLauncherTest() override {
    driver_.reset();
    engine_.reset();  // the web system goes before the backend it asks
    unsetenv(LocalBackendLauncher::kScenarioVariable);
  }
  int Lines(const std::string& text) const {
    int n = 0;
    for (const auto& line : log_.lines())
      n += line.message.find(text) != std::string::npos;
    return n;
  }

  std::unique_ptr<LocalBackendServer> server;
};

TEST_F(LocalBackendLauncherTest, AConfiguredBackendGetsNoneOfItsOwn) {
  OnlineSettings settings;
  settings.backendBaseUrl = "https://backend.example";
  EXPECT_EQ(LocalBackendLauncher::StartIfNeeded(settings, WebRequestSystem::Current()), nullptr);
  EXPECT_EQ(settings.backendBaseUrl, "https://backend.example");
  EXPECT_FALSE(settings.developmentBackend);
}

// The whole sign-in of the transferred player, with the development providers, through memory
// alone: the backend never listens, so no port is open while it answers.
TEST_F(LocalBackendLauncherTest, TheTransferredPlayerIsRelinkedThroughABackendThatNeverListens) {
  setenv(LocalBackendLauncher::kScenarioVariable, "transfer", 1);
  OnlineSettings settings;
  server = LocalBackendLauncher::StartIfNeeded(settings, WebRequestSystem::Current());
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(server->port(), 0);
  EXPECT_EQ(settings.backendBaseUrl, LocalBackendServer::kInMemoryBaseUrl);
  for (const std::string& url :
       {settings.lookupUrl, settings.addTagUrl, settings.removeTagUrl, settings.analyticsUrl}) {
    EXPECT_EQ(url.rfind(std::string(LocalBackendServer::kInMemoryBaseUrl) + "/", 0), 0u) << url;
  }
  EXPECT_TRUE(settings.developmentBackend);
  const std::string old = server->backend().AccountWith("Custom", "pre-transfer-device-0713");
  ASSERT_FALSE(old.empty());

  auto& online = engine().AddSystem<OnlineServices>(settings);
  ASSERT_TRUE(online.signInAvailable());
  GameObject* screen = CreateGameObject("Account");
  auto* signIn = screen->AddComponent<PlayerSignIn>();
  signIn->alertManager = screen->AddComponent<AlertManager>();
  Step();
  signIn->OnBtnAppleSignIn();
  ASSERT_TRUE(test::StepUntilReal(driver(), [&] {
    return Lines("Alert: Apple ID Succesfully Linked: playFabId: " + old) > 0;
  }));
  EXPECT_EQ(server->backend().Identities(old).at("Apple"), server->backend().DevAppleUser());
  EXPECT_EQ(server->port(), 0);
}

}  // namespace
}  // namespace lm
