#pragma once

#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace lm {

class AccountTransferRelinking;
class AlertManager;
class AppleAuthManager;
class AppleSignIn;
class AzureFunctionCaller;
struct BackendError;
class GoogleSignIn;
class GooglePlayGamesPlatform;

// The sign-in of the level browser, on an object of the menu that outlives the browser's
// layouts: the sign-in buttons call OnBtnGoogleSignIn and OnBtnAppleSignIn by name on that object.
// Before the first frame it makes the Apple sign-in manager and the Google plugin of the online
// services and adds the cloud-function client to the object; every frame it lets the Apple manager
// deliver its callbacks. Every Apple sign-in the backend accepts goes on into the account-transfer
// check; one it refuses ends in an alert.
class PlayerSignIn : public Component {
  LM_COMPONENT(PlayerSignIn, Component)

 public:
  PlayerSignIn();
  // A copy starts without plugins or flows of its own; they are made when it wakes.
  PlayerSignIn(const PlayerSignIn& other);
  ~PlayerSignIn() override;

  // The Google flow's starting mode (see GoogleSignIn::saveProgress).
  bool saveProgress = false;
  Ref<AlertManager> alertManager;
  Ref<AzureFunctionCaller> azureFunctionCaller;

  static void DeclareMessages(MessageTable::Builder<PlayerSignIn>& m) {
    m.Add("OnBtnGoogleSignIn", &PlayerSignIn::OnBtnGoogleSignIn);
    m.Add("OnBtnAppleSignIn", &PlayerSignIn::OnBtnAppleSignIn);
  }

  void OnBtnGoogleSignIn();
  void OnBtnAppleSignIn();

  // None before the component has woken, or when the game has no online services.
  GoogleSignIn* google() const { return google_.get(); }
  AppleSignIn* apple() const { return apple_.get(); }
  AccountTransferRelinking* relinking() const { return relinking_.get(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void OnAppleLoginFailed(const BackendError& error);

  std::unique_ptr<AppleAuthManager> appleSignInManager_;
  std::unique_ptr<GooglePlayGamesPlatform> googlePlayGames_;
  std::unique_ptr<GoogleSignIn> google_;
  std::unique_ptr<AppleSignIn> apple_;
  std::unique_ptr<AccountTransferRelinking> relinking_;
};

}  // namespace lm
