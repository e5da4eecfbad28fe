#include "online/PlayFabAPI_Authentication.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "online/BackendModels.h"
#include "online/PlayFabAPI.h"

namespace lm {
namespace {

bool Blank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

std::string PlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::LinuxPlayer:
      return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer:
      return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer:
      return "OSXPlayer";
    case RuntimePlatform::Android:
      return "Android";
    case RuntimePlatform::IPhonePlayer:
      return "IPhonePlayer";
  }
  return "Unknown";
}

std::string Describe(const AsyncResult<PlayFabLoginResult>& pending) {
  return fmt::format("AsyncResult<PlayFabLoginResult> ({}, {} waiting)",
                     pending.IsCompleted() ? "completed" : "pending", pending.Completed.size());
}

}  // namespace

PlayFabAPI_Authentication::LoginResultPtr PlayFabAPI_Authentication::BeginLogin() {
  if (loginCallback) throw InvalidOperationError("A login call is already in progress");
  loginCallback = std::make_shared<AsyncResult<PlayFabLoginResult>>();
  return loginCallback;
}

PlayFabAPI_Authentication::LoginResultPtr PlayFabAPI_Authentication::Starting(
    const std::function<void()>& start) {
  LoginResultPtr pending = loginCallback;
  try {
    start();
  } catch (...) {
    loginCallback = nullptr;
    throw;
  }
  return pending;
}

void PlayFabAPI_Authentication::OnLoginSuccess(const LoginResult& answer) {
  const LoginResultPtr pending = loginCallback;
  Debug::Log("Login success pre callback " + Describe(*pending));
  pending->Complete(PlayFabLoginResult(true, answer.NewlyCreated));
  Debug::Log("Login success post callback, user id: " + PlayFabUserId());
  loginCallback = nullptr;
}

void PlayFabAPI_Authentication::OnLoginFailure(const BackendError& error) {
  const LoginResultPtr pending = loginCallback;
  Debug::Log(
      fmt::format("Login failed {} : {} : {}", error.name, error.message, error.DetailsText()));
  // No session of an earlier step (the device log-in before the Apple one) outlives a failed
  // log-in: nothing may run on an account the player did not end up signed in to.
  client_.SignOut();
  pending->Complete(PlayFabLoginResult(error));
  loginCallback = nullptr;
}

PlayFabAPI_Authentication::LoginResultPtr PlayFabAPI_Authentication::LoginAnonymous(
    const std::string& overrideIdentityId) {
  return PlayFabAPI::ErrorCheckCall<PlayFabLoginResult>(
      [this, overrideIdentityId] {
        BeginLogin();
        return Starting([&] {
          const auto success = [this](const LoginResult& r) { OnLoginSuccess(r); };
          const auto failure = [this](const BackendError& e) { OnLoginFailure(e); };
          const std::string deviceId = SystemInfo::deviceUniqueIdentifier() + DeviceIdPostfix;
          if (Application::isMobilePlatform()) {
            const RuntimePlatform platform = Application::platform();
            if (platform == RuntimePlatform::Android) {
              client_.LoginWithAndroidDeviceID(
                  {deviceId, SystemInfo::deviceModel(), SystemInfo::operatingSystem(), true},
                  success, failure);
            } else if (platform == RuntimePlatform::IPhonePlayer) {
              client_.LoginWithIOSDeviceID(
                  {deviceId, SystemInfo::deviceModel(), SystemInfo::operatingSystem(), true},
                  success, failure);
            } else {
              throw InvalidOperationError("Unsupported mobile platform: " + PlatformName(platform));
            }
          } else {
            const std::string customId =
                Blank(overrideIdentityId) ? "Standalone-" + deviceId : overrideIdentityId;
            client_.LoginWithCustomID({customId, true}, success, failure);
          }
        });
      },
      std::nullopt, false);
}

PlayFabAPI_Authentication::LoginResultPtr PlayFabAPI_Authentication::LoginWithEmail(
    const std::string& _email, const std::string& _password, bool _skipRetryOnError) {
  return PlayFabAPI::ErrorCheckCall<PlayFabLoginResult>(
      [this, _email, _password] {
        BeginLogin();
        return Starting([&] {
          client_.LoginWithEmailAddress(
              {_email, _password}, [this](const LoginResult& r) { OnLoginSuccess(r); },
              [this](const BackendError& e) { OnLoginFailure(e); });
        });
      },
      std::vector<int>{BackendErrorCode::AccountNotFound, BackendErrorCode::AccountBanned,
                       BackendErrorCode::AccountDeleted},
      _skipRetryOnError);
}

PlayFabAPI_Authentication::LoginResultPtr PlayFabAPI_Authentication::LoginWithApple(
    const std::string& _IdentityToken, const std::string& _UserId, bool saveProgress) {
  if (loginCallback) throw InvalidOperationError("A login call is already in progress");
  Debug::Log("Playfab login with apple, title: " + client_.settings().titleId);
  _appleIDToken = _IdentityToken;
  _appleUserId = _UserId;
  BeginLogin();
  return Starting([&] { _anonymousLogin(_IdentityToken, saveProgress); });
}

void PlayFabAPI_Authentication::_anonymousLogin(const std::string& token, bool saveProgress) {
  client_.LoginWithCustomID(
      {SystemInfo::deviceUniqueIdentifier(), true},
      [this, token, saveProgress](const LoginResult&) {
        Debug::Log("Anonymous login successful");
        _performLogin(token, saveProgress);
      },
      [this](const BackendError& e) { OnLoginFailure(e); });
}

void PlayFabAPI_Authentication::_loginWithApple(
    const std::string& token, bool createAccount,
    std::function<void(const BackendError&)> onFailure) {
  client_.LoginWithApple(
      {token, createAccount}, [this](const LoginResult& r) { OnLoginSuccess(r); },
      std::move(onFailure));
}

void PlayFabAPI_Authentication::_performLogin(const std::string& token, bool saveProgress) {
  const auto fail = [this](const BackendError& e) { OnLoginFailure(e); };
  if (saveProgress) {
    client_.LinkApple(
        {token, false},
        [this, token, fail](const EmptyResponse&) {
          Debug::Log("Link Apple Got here 1");
          _loginWithApple(token, true, fail);
        },
        fail);
    return;
  }
  _loginWithApple(token, false, [this, token, fail](const BackendError& e) {
    // Only the backend's word that no account has this Apple identity leads to the forced
    // link; a lost answer or an outage must not move the identity to the device's account.
    if (e.code != BackendErrorCode::AccountNotFound) {
      OnLoginFailure(e);
      return;
    }
    client_.LinkApple(
        {token, true},
        [this, token, fail](const EmptyResponse&) {
          Debug::Log("Link Apple Got here 2");
          _loginWithApple(token, true, fail);
        },
        fail);
  });
}

PlayFabAPI_Authentication::LoginResultPtr PlayFabAPI_Authentication::LinkApple(
    const std::string& _IdentityToken, std::function<void(const EmptyResponse&)> success,
    std::function<void(const BackendError&)> failure) {
  Debug::Log("Link Apple main method called");
  BeginLogin();
  LoginResultPtr pending = Starting([&] {
    client_.LinkApple(
        {_IdentityToken, true},
        [this, success](const EmptyResponse& r) {
          std::exchange(loginCallback, nullptr)->Complete(PlayFabLoginResult(true, false));
          if (success) success(r);
        },
        [this, failure](const BackendError& e) {
          std::exchange(loginCallback, nullptr)->Complete(PlayFabLoginResult(e));
          if (failure) failure(e);
        });
  });
  Debug::Log("Link Apple Got here 3");
  return pending;
}

std::shared_ptr<AsyncResult<PlayFabAPI_Authentication::ResetPasswordResult>>
PlayFabAPI_Authentication::SendPasswordReset(const std::string& _email) {
  Debug::LogError(client_.settings().titleId + "TitleId");
  auto result = std::make_shared<AsyncResult<ResetPasswordResult>>();
  client_.SendAccountRecoveryEmail(
      {_email},
      [result](const EmptyResponse&) {
        result->Complete({true, std::nullopt});
      },
      [result](const BackendError& e) {
        Debug::LogError("Error sending PlayFab account recovery email: " + e.name);
        result->Complete({false, e});
      });
  return result;
}

}  // namespace lm
