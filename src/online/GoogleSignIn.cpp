#include "online/GoogleSignIn.h"

#include <exception>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "online/BackendError.h"
#include "online/BackendModels.h"

namespace lm {

GoogleSignIn::GoogleSignIn(GooglePlayGamesPlatform& platform, BackendClient& client,
                           std::string profileUrl, bool saveProgress)
    : saveProgress(saveProgress),
      platform_(platform),
      client_(client),
      profileUrl_(std::move(profileUrl)) {}

void GoogleSignIn::LoginWithGoogle() {
  try {
    platform_.Activate();
    platform_.ManuallyAuthenticate(
        guard_([this](SignInStatus status) { ProcessAuthentication(status); }));
  } catch (const std::exception& e) {
    Debug::LogError(std::string("google error ") + e.what());
  }
}

void GoogleSignIn::ProcessAuthentication(SignInStatus status) {
  Debug::Log(std::string("google login result ") + SignInStatusName(status));
  if (status == SignInStatus::Canceled) {
    Application::OpenURL(profileUrl_);
    return;
  }
  if (status != SignInStatus::Success) return;
  platform_.RequestServerSideAccess(
      false, guard_([this](const std::string& code) { ProcessServerAuthCode(code); }));
}

void GoogleSignIn::ProcessServerAuthCode(const std::string& serverAuthCode) {
  Debug::Log("Server Auth Code: ");
  if (saveProgress) {
    client_.LinkGooglePlayGamesServicesAccount(
        {serverAuthCode, false}, guard_([](const EmptyResponse&) {
          Debug::Log("PF link Success LinkGooglePlayGamesServicesAccount");
          Debug::Log("google link complete");
        }),
        guard_([this](const BackendError& e) { OnLinkWithGooglePlayGamesServicesFailure(e); }));
    return;
  }
  Debug::Log("login started ");
  client_.LoginWithGooglePlayGamesServices(
      {serverAuthCode, true},
      guard_([this](const LoginResult& r) { OnLoginWithGooglePlayGamesServicesSuccess(r); }),
      guard_([this](const BackendError& e) { OnLoginFailure(e); }));
}

void GoogleSignIn::OnLoginWithGooglePlayGamesServicesSuccess(const LoginResult&) {
  Debug::Log("PF Login Success LoginWithGooglePlayGamesServices");
  Debug::Log("google sign in complete");
}

void GoogleSignIn::OnLoginFailure(const BackendError& error) {
  // Linking is for an account the backend refused; a lost answer says nothing about it.
  if (!error.IsBackendAnswer()) {
    Debug::Log("Google sign in got no answer from PlayFab: " + error.GenerateErrorReport());
    return;
  }
  Debug::Log("Got here");
  saveProgress = true;
  LoginWithGoogle();
}

void GoogleSignIn::OnLinkWithGooglePlayGamesServicesFailure(const BackendError& error) {
  Debug::Log("PF Login Failure LoginWithGooglePlayGamesServices: " + error.GenerateErrorReport());
  Debug::LogError("Google errorcode" + error.name);
  Debug::Log("Google sign in failed with PlayFab error: " + error.name);
}

}  // namespace lm
