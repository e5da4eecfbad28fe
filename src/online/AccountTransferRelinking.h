#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "engine/object/Ref.h"
#include "framework/ui/AlertManager.h"
#include "online/AliveGuard.h"
#include "online/AppleSignIn.h"
#include "online/AzureFunctionCaller.h"
#include "online/BackendClient.h"
#include "online/LinkedAccounts.h"

namespace lm {

// The reconnection after an app transfer, run after every Apple sign-in: when the title's
// transfer flag is set and the player's "customData" does not record the reconnection, it asks
// the transfer service which accounts the player's pre-transfer Apple identity was linked with,
// signs in to them one after another with their device or custom ids, force-links the Apple
// identity to the first that accepts, records the outcome, tags the player for customer support
// when it fails, and tells the player through alerts.
class AccountTransferRelinking {
 public:
  static constexpr const char* kTransferFlag = "AppTransferInitiated";
  static constexpr const char* kCustomData = "customData";
  static constexpr const char* kRelinked = "isAppleRelinked";
  static constexpr const char* kFailureTag = "AppleTransferFailure";

  // The two references are read when they are needed, so the screen may set them late.
  AccountTransferRelinking(BackendClient& client, const AppleSignIn& apple,
                           const Ref<AzureFunctionCaller>& azureFunctionCaller,
                           const Ref<AlertManager>& alertManager);

  // The lookup's answer, consumed entry by entry; none until a lookup succeeds.
  std::optional<LinkedAccounts> currentLinkedAccounts;

  void CheckAppTransferFlag();
  void LookupExchangedAppleID(const std::string& appleID, const std::string& playfabID);
  void SecondaryLoginWithIOSDeviceID(const std::string& id);
  void SecondaryLoginWithAndroidDeviceID(const std::string& id);
  void SecondaryLoginWithCustomID(const std::string& id);

 private:
  void CheckIsAppleRelinkedInCustomData();
  void OnGetObjectsSuccess(const GetObjectsResponse& response);
  void SaveIsAppleRelinked(bool isRelinked);
  void OnSetObjectsSuccess();
  void OnPlayFabError(const BackendError& error);
  void AzureFunctionDidSucceed(const LinkedAccounts& linkedAccounts);
  void AzureFunctionDidFail(const std::string& error, const std::string& responseText);
  void CheckLinkedAccountsAndLogin();
  void SecondaryLogin(const char* platform, const char* line, const std::string& id);
  void PrintCurrentLinkedAccounts() const;
  void OnLoginSuccess(const LoginResult& _result);
  void OnLoginFailure(const BackendError& _error);
  void LinkApple();
  void OnLinkSuccess();
  void OnLinkFailure(const BackendError& _error);
  void ShowErrorAndTagAccount(const std::string& error);
  void ShowAlert(const std::string& title, const std::string& message);
  void Tag();
  const std::string& PlayFabUserId() const { return client_.playFabId(); }

  BackendClient& client_;
  const AppleSignIn& apple_;
  const Ref<AzureFunctionCaller>& azureFunctionCaller_;
  const Ref<AlertManager>& alertManager_;
  // The player this run is for: the one signed in when the lookup starts. Secondary log-ins
  // sign in to other accounts, but a failure tag belongs to this one.
  std::string relinkingPlayerId_;
  // The "customData" read for this entity (null when it has none) and the profile version it
  // was read at, so that a save changes only "isAppleRelinked" and loses no other writer's.
  std::string customDataEntity_;
  int customDataVersion_ = 0;
  Json customData_;
  AliveGuard guard_;
};

}  // namespace lm
