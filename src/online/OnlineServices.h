#pragma once

#include <functional>
#include <memory>

#include "engine/EngineSystem.h"
#include "online/AppleAuthManager.h"
#include "online/BackendClient.h"
#include "online/GooglePlayGamesPlatform.h"
#include "online/OnlineSettings.h"
#include "online/PlayFabAPI_Authentication.h"

namespace lm {

class WebAnalyticsService;

// The running game's online services: the backend client with its authentication, the
// platform sign-in plugins and the analytics sink, at the addresses of the online settings.
// They live as long as the engine; calls in flight when it quits are cancelled.
class OnlineServices : public EngineSystem {
 public:
  using AppleSignInMaker = std::function<std::unique_ptr<AppleAuthManager>()>;
  using GooglePlayGamesMaker = std::function<std::unique_ptr<GooglePlayGamesPlatform>()>;

  explicit OnlineServices(OnlineSettings settings);
  ~OnlineServices() override;
  OnlineServices(const OnlineServices&) = delete;
  OnlineServices& operator=(const OnlineServices&) = delete;

  // The running engine's; Current throws an InvalidOperationError when there is none.
  static OnlineServices* Find();
  static OnlineServices& Current();

  const OnlineSettings& settings() const { return settings_; }
  BackendClient& client() { return client_; }
  PlayFabAPI_Authentication& authentication() { return authentication_; }

  // The platform plugins. No build has a platform SDK: with a development backend (see
  // OnlineSettings) both are the development providers, which get their identities from the
  // backend's development endpoints; with any other backend there are none, and sign-in is not
  // available on this device. Tests put scripted ones in.
  AppleSignInMaker appleSignIn;
  GooglePlayGamesMaker googlePlayGames;
  bool signInAvailable() const { return appleSignIn && googlePlayGames; }
  std::unique_ptr<AppleAuthManager> MakeAppleSignIn() const { return appleSignIn(); }
  std::unique_ptr<GooglePlayGamesPlatform> MakeGooglePlayGames() const { return googlePlayGames(); }

  void EndFrame() override;

 private:
  OnlineSettings settings_;
  BackendClient client_;
  PlayFabAPI_Authentication authentication_;
  std::unique_ptr<WebAnalyticsService> analytics_;
};

}  // namespace lm
