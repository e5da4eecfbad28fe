#pragma once

#include <string>

#include "online/AliveGuard.h"
#include "online/BackendClient.h"
#include "online/GooglePlayGamesPlatform.h"

namespace lm {

// The Google Play Games sign-in of the level browser: the plugin's sign-in, then a backend
// log-in with the server auth code, or (with `saveProgress`) a link of the Google account to
// the signed-in player. A log-in the backend refuses switches to linking for good and tries
// once more; a log-in that got no answer ends there. It reports in log lines only and never
// logs the code.
class GoogleSignIn {
 public:
  GoogleSignIn(GooglePlayGamesPlatform& platform, BackendClient& client, std::string profileUrl,
               bool saveProgress);

  // Link rather than log in; set after a refused log-in, never set back.
  bool saveProgress;

  void LoginWithGoogle();
  void ProcessAuthentication(SignInStatus status);
  void ProcessServerAuthCode(const std::string& serverAuthCode);
  void OnLoginWithGooglePlayGamesServicesSuccess(const LoginResult& result);
  void OnLinkWithGooglePlayGamesServicesFailure(const BackendError& error);

 private:
  void OnLoginFailure(const BackendError& error);

  GooglePlayGamesPlatform& platform_;
  BackendClient& client_;
  std::string profileUrl_;
  AliveGuard guard_;
};

}  // namespace lm
