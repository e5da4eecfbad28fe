#include "online/PlayerSignIn.h"

#include "engine/core/Debug.h"
#include "engine/object/GameObject.h"
#include "framework/ui/AlertManager.h"
#include "online/AccountTransferRelinking.h"
#include "online/AnswerExcerpt.h"
#include "online/AppleAuthManager.h"
#include "online/AppleSignIn.h"
#include "online/AzureFunctionCaller.h"
#include "online/BackendError.h"
#include "online/GooglePlayGamesPlatform.h"
#include "online/GoogleSignIn.h"
#include "online/OnlineServices.h"

namespace lm {

PlayerSignIn::PlayerSignIn() = default;

PlayerSignIn::PlayerSignIn(const PlayerSignIn& other)
    : Component(other),
      saveProgress(other.saveProgress),
      alertManager(other.alertManager),
      azureFunctionCaller(other.azureFunctionCaller) {}

PlayerSignIn::~PlayerSignIn() = default;

void PlayerSignIn::Awake() {
  OnlineServices* services = OnlineServices::Find();
  if (services == nullptr) {
    Debug::LogError("Sign-in is off: the game has no online services");
    return;
  }
  if (!services->signInAvailable()) {
    Debug::Log("Sign-in is off: this device has no sign-in provider for the configured backend");
    return;
  }
  appleSignInManager_ = services->MakeAppleSignIn();
  googlePlayGames_ = services->MakeGooglePlayGames();
  if (!azureFunctionCaller) azureFunctionCaller = gameObject().AddComponent<AzureFunctionCaller>();
  google_ = std::make_unique<GoogleSignIn>(*googlePlayGames_, services->client(),
                                           services->settings().googleProfileUrl, saveProgress);
  apple_ = std::make_unique<AppleSignIn>(
      *appleSignInManager_, [this] { relinking_->CheckAppTransferFlag(); },
      [this](const BackendError& error) { OnAppleLoginFailed(error); });
  relinking_ = std::make_unique<AccountTransferRelinking>(services->client(), *apple_,
                                                          azureFunctionCaller, alertManager);
}

void PlayerSignIn::OnAppleLoginFailed(const BackendError& error) {
  const std::string message =
      "Your Apple ID could not sign in, so nothing was changed on your account. Please try "
      "again later. (" +
      AnswerExcerpt::Of(error.name + ": " + error.message) + ")";
  if (alertManager) {
    alertManager->ShowAlert("Apple Sign-In Failed", message);
  } else {
    Debug::LogWarning("No alert presenter for \"Apple Sign-In Failed\": " + message);
  }
}

void PlayerSignIn::Update() {
  if (appleSignInManager_) appleSignInManager_->Update();
}

void PlayerSignIn::OnBtnGoogleSignIn() {
  if (google_) google_->LoginWithGoogle();
}

void PlayerSignIn::OnBtnAppleSignIn() {
  if (apple_) apple_->LoginWithApple();
}

}  // namespace lm
