#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "async/AsyncResult.h"
#include "online/BackendClient.h"
#include "online/PlayFabResponse.h"

namespace lm {

// The player's log-ins to the backend: anonymously by device, by email and password, or with
// an Apple identity token; linking an Apple identity to the signed-in player; the
// account-recovery email. At most one log-in is pending at a time: starting another meanwhile
// is a programming error. Identity tokens, passwords and tickets are never logged.
class PlayFabAPI_Authentication {
 public:
  static constexpr const char* DeviceIdPostfix = "01";

  struct ResetPasswordResult {
    bool isSuccess = false;
    std::optional<BackendError> playFabError;
  };
  using LoginResultPtr = std::shared_ptr<AsyncResult<PlayFabLoginResult>>;

  explicit PlayFabAPI_Authentication(BackendClient& client) : client_(client) {}

  bool UserLoggedIn() const { return !PlayFabUserId().empty(); }
  // The backend id of the signed-in player; empty before any log-in.
  const std::string& PlayFabUserId() const { return client_.playFabId(); }

  // By the device's identifier (Android, iOS) or, elsewhere, by a custom identifier:
  // `overrideIdentityId` unless it is blank, else "Standalone-" and the device's identifier.
  // Retried through the wrapper.
  LoginResultPtr LoginAnonymous(const std::string& overrideIdentityId);
  // Retried unless `_skipRetryOnError`, except for a missing, banned or deleted account.
  LoginResultPtr LoginWithEmail(const std::string& _email, const std::string& _password,
                                bool _skipRetryOnError);
  // A device log-in first, then the Apple log-in; a new Apple identity is linked to the
  // device's account (forced unless `saveProgress`) and signed in with account creation.
  LoginResultPtr LoginWithApple(const std::string& _IdentityToken, const std::string& _UserId,
                                bool saveProgress);
  // Force-links the Apple identity to the signed-in player. The log-in slot is freed when the
  // backend has answered; the result completes with the outcome, before the handlers run.
  LoginResultPtr LinkApple(const std::string& _IdentityToken,
                           std::function<void(const EmptyResponse&)> success,
                           std::function<void(const BackendError&)> failure);
  std::shared_ptr<AsyncResult<ResetPasswordResult>> SendPasswordReset(const std::string& _email);

 private:
  // Takes the log-in slot; throws "A login call is already in progress" when it is taken.
  LoginResultPtr BeginLogin();
  // Runs `start`; when it throws, frees the slot again and passes the exception on.
  LoginResultPtr Starting(const std::function<void()>& start);
  void OnLoginSuccess(const LoginResult& answer);
  void OnLoginFailure(const BackendError& error);
  void _anonymousLogin(const std::string& token, bool saveProgress);
  void _performLogin(const std::string& token, bool saveProgress);
  void _loginWithApple(const std::string& token, bool createAccount,
                       std::function<void(const BackendError&)> onFailure);

  BackendClient& client_;
  std::string _appleIDToken;
  std::string _appleUserId;
  LoginResultPtr loginCallback;
};

}  // namespace lm
