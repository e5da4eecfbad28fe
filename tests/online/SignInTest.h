#pragma once

#include <string>
#include <vector>

#include "engine/net/WebRequestSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "framework/ui/AlertManager.h"
#include "online/PlayerSignIn.h"
#include "online/ScriptedPlugins.h"
#include "support/OnlineTest.h"

namespace lm::test {

// The level browser's sign-in on a screen object of its own, with scripted platform plugins
// and the local backend. Alerts are counted by their log lines.
class SignInTest : public OnlineTest {
 protected:
  SignInTest() {
    online().appleSignIn = [this] {
      auto plugin = std::make_unique<ScriptedAppleAuthManager>();
      apple = plugin.get();
      return plugin;
    };
    online().googlePlayGames = [this] {
      auto plugin = std::make_unique<ScriptedGooglePlayGames>();
      google = plugin.get();
      return plugin;
    };
    engine().app().urlOpener = [this](std::string_view url) { opened.emplace_back(url); };
    GameObject* screen = CreateGameObject("ScreenPlay");
    alerts = screen->AddComponent<AlertManager>();
    signIn = screen->AddComponent<PlayerSignIn>();
    signIn->alertManager = alerts;
  }

  // The player picks Sign in with Apple and the plugin answers with this user's credential.
  void AppleSignsIn(const std::string& user, CredentialState state = CredentialState::Authorized) {
    apple->logins.push_back(ScriptedAppleAuthManager::Login::Of(
        ScriptedAppleAuthManager::Login::Kind::AppleId, user, backend().IssueAppleToken(user)));
    apple->states.push_back({false, state});
    signIn->OnBtnAppleSignIn();
  }
  int Lines(const std::string& text) const {
    int n = 0;
    for (const auto& line : log_.lines())
      n += line.message.find(text) != std::string::npos;
    return n;
  }
  int Alerts(const std::string& title) const { return Lines("Alert: " + title + ": "); }
  bool AwaitLine(const std::string& text) {
    return Await([&] { return Lines(text) > 0; });
  }
  // Lets what was sent without waiting (saves, tags) arrive.
  void Settle() {
    int quiet = 0;
    Await([&] {
      quiet = WebRequestSystem::Current().inFlight() == 0 ? quiet + 1 : 0;
      return quiet > 5;
    });
  }

  ScriptedAppleAuthManager* apple = nullptr;
  ScriptedGooglePlayGames* google = nullptr;
  AlertManager* alerts = nullptr;
  PlayerSignIn* signIn = nullptr;
  std::vector<std::string> opened;
};

}  // namespace lm::test
