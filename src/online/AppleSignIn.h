#pragma once

#include <functional>
#include <string>

#include "online/AliveGuard.h"
#include "online/AppleAuthManager.h"
#include "online/PlayFabResponse.h"

namespace lm {

// Sign in with Apple on the level browser: the plugin's credential, the backend log-in with its
// identity token (always without saved progress), then the credential's state, and then the
// account-transfer check. A failed log-in goes no further than `onLoginFailed`. The identity
// token is never logged.
class AppleSignIn {
 public:
  using OnLoginFailed = std::function<void(const BackendError& error)>;

  AppleSignIn(AppleAuthManager& appleSignInManager, std::function<void()> checkAppTransferFlag,
              OnLoginFailed onLoginFailed);

  // Of the latest Apple credential; the account-transfer check reads them.
  std::string identityToken;
  std::string appleUserID;
  // Of the sign-in under way: empty until the state is known.
  std::string credentialState;

  void LoginWithApple();

 private:
  void OnCredential(const AppleCredential* credential);
  void OnLoggedIn();
  void OnLoginFailure(const PlayFabLoginResult& result);
  void OnState(CredentialState state);
  static void OnError(const AppleError* error);

  AppleAuthManager& appleSignInManager_;
  std::function<void()> checkAppTransferFlag_;
  OnLoginFailed onLoginFailed_;
  AliveGuard guard_;
};

}  // namespace lm
