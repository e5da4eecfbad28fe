/*
 * Runs an Apple sign-in as a chain of callbacks, each step starting the next. The credential's
 * user id and token are copied into public fields and sent to the backend; a successful log-in
 * leads to the question for the credential's state, and its answer to the transfer check. Later
 * steps read `appleUserID` from the field rather than receive it, so the credential has to be
 * stored before the backend call. Callbacks that use this object pass through `guard_`, since they
 * can arrive long after the call that set them up.
 */
#include "online/AppleSignIn.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "online/PlayFabAPI.h"
#include "online/PlayFabAPI_Authentication.h"

namespace lm {
namespace {

const char* StateName(CredentialState state) {
  switch (state) {
    case CredentialState::Revoked:
      return "Revoked";
    case CredentialState::Authorized:
      return "Authorized";
    case CredentialState::NotFound:
      return "NotFound";
    case CredentialState::Transferred:
      return "Transferred";
  }
  // Reached for a value outside the four enumerators, which an enum can hold after a cast; it then
  // reads as NotFound.
  return "NotFound";
}

}  // namespace

AppleSignIn::AppleSignIn(AppleAuthManager& appleSignInManager,
                         std::function<void()> checkAppTransferFlag, OnLoginFailed onLoginFailed)
    : appleSignInManager_(appleSignInManager),
      checkAppTransferFlag_(std::move(checkAppTransferFlag)),
      onLoginFailed_(std::move(onLoginFailed)) {}

void AppleSignIn::LoginWithApple() {
  appleSignInManager_.LoginWithAppleId(
      {true, true, "", ""},
      guard_([this](const AppleCredential* credential) { OnCredential(credential); }),
      guard_([](const AppleError* error) { OnError(error); }));
}

void AppleSignIn::OnCredential(const AppleCredential* credential) {
  // The cast yields null both for a null credential and for one of another type, so the single
  // test below covers both.
  const auto* apple = dynamic_cast<const AppleIDCredential*>(credential);
  if (apple == nullptr) {
    Debug::Log("Apple login success ");
    Debug::LogError(
        "Apple login error : Was passed a null credential object or failed to cast that object to "
        "a IAppleIDCredential");
    return;
  }
  Debug::Log(fmt::format("Apple login success Apple ID credential of user {}", apple->user));
  appleUserID = apple->user;
  // The token arrives as a range of bytes and is kept as text; an empty range gives an empty
  // string, which is caught before anything is sent.
  identityToken.assign(apple->identityToken.begin(), apple->identityToken.end());
  Debug::Log("Apple login user ID " + appleUserID);
  if (identityToken.empty()) {
    Debug::LogError(
        "Apple login error : signup called LoginWithAppleId which somehow didn't return an error "
        "but also didn't return a valid value for IdentityToken. How?\n" +
        Debug::CurrentContext());
    return;
  }
  Debug::Log("Attempting to login to Playfab with token ");
  const auto result =
      PlayFabAPI::Authentication().LoginWithApple(identityToken, appleUserID, false);
  // Drops the state left by an earlier sign-in, so that if this log-in fails the field stays empty
  // instead of describing the previous attempt.
  credentialState.clear();
  result->Completed.Add(guard_([this](const PlayFabLoginResult& r) {
    if (r.Error() || !r.Successful) {
      OnLoginFailure(r);
    } else {
      OnLoggedIn();
    }
  }));
}

// The transfer check would run on whichever account an earlier step signed in to, and record
// its outcome there: it does not start.
void AppleSignIn::OnLoginFailure(const PlayFabLoginResult& result) {
  BackendError error;
  if (result.Error()) {
    error = *result.Error();
  } else {
    // A result can be unsuccessful without carrying an error; the callback then still gets a
    // readable message, with the other fields at their defaults.
    error.message = "The backend did not sign the player in";
  }
  Debug::LogError("Apple sign-in failed at the backend, no transfer check: " +
                  error.GenerateErrorReport());
  if (onLoginFailed_) onLoginFailed_(error);
}

void AppleSignIn::OnLoggedIn() {
  // An error while asking for the state is ignored: the transfer check then does not start.
  appleSignInManager_.GetCredentialState(
      appleUserID, guard_([this](CredentialState state) { OnState(state); }), nullptr);
}

void AppleSignIn::OnState(CredentialState state) {
  // Stored before the check is called, so the check can already read it. The check runs for
  // whatever state came, Revoked and NotFound included.
  credentialState = StateName(state);
  Debug::Log(fmt::format("Got Credential state: {} for user: {}", credentialState, appleUserID));
  if (checkAppTransferFlag_) checkAppTransferFlag_();
}

void AppleSignIn::OnError(const AppleError* error) {
  if (error == nullptr) {
    Debug::LogError(
        "Apple login error : Error callback was called so we know something went wrong, but we "
        "were passed a null error object so no idea what");
    return;
  }
  Debug::LogError(fmt::format("Apple login error {} : {} : {}", error->code,
                              error->localizedFailureReason, error->localizedDescription));
}

}  // namespace lm
