#include "online/AccountTransferRelinking.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "online/AnswerExcerpt.h"
#include "online/BackendError.h"
#include "online/BackendModels.h"
#include "online/EntityObjectUpdate.h"

namespace lm {
namespace {

constexpr const char* kDefaultError =
    "The original player account could not be linked to your Apple ID. Please contact customer "
    "support for assistance.";

// "true" or "false" in any letter case, surrounding white space ignored; none otherwise.
std::optional<bool> ReadBool(std::string text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  const size_t last = text.find_last_not_of(" \t\r\n");
  text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

std::string MemberText(const Json& value) {
  return value.is_string() ? value.get<std::string>()
                           : value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The lookup's own "not found" is an HTTP 404; a text that merely holds "404" (a port, a time)
// is another failure.
bool IsNotFound(const std::string& error) {
  return error.rfind("HTTP 404", 0) == 0;
}

}  // namespace

AccountTransferRelinking::AccountTransferRelinking(
    BackendClient& client, const AppleSignIn& apple,
    const Ref<AzureFunctionCaller>& azureFunctionCaller, const Ref<AlertManager>& alertManager)
    : client_(client),
      apple_(apple),
      azureFunctionCaller_(azureFunctionCaller),
      alertManager_(alertManager) {}

void AccountTransferRelinking::CheckAppTransferFlag() {
  client_.GetTitleData(
      {{kTransferFlag}}, guard_([this](const GetTitleDataResult& r) {
        if (!r.Data || r.Data->count(kTransferFlag) == 0) {
          Debug::Log("No AppTransferInitiated found");
          return;
        }
        const std::string& value = r.Data->at(kTransferFlag);
        Debug::Log("AppTransferInitiated: " + value);
        const std::optional<bool> initiated = ReadBool(value);
        if (!initiated) {
          Debug::LogError(fmt::format("AppTransferInitiated is not a boolean: \"{}\"", value));
        } else if (*initiated) {
          CheckIsAppleRelinkedInCustomData();
        } else {
          Debug::Log("App Transfer not initiated yet!");
          ShowAlert("App Transfer Not Initiated",
                    "Login was successful, but the AppTransferInitiated flag needs to be set to "
                    "true in order for Apple ID linking to happen.");
        }
      }),
      guard_([](const BackendError& e) {
        Debug::Log("Got error getting titleData:");
        Debug::Log(e.GenerateErrorReport());
      }));
}

void AccountTransferRelinking::CheckIsAppleRelinkedInCustomData() {
  client_.GetObjects({client_.entity()},
                     guard_([this](const GetObjectsResponse& r) { OnGetObjectsSuccess(r); }),
                     guard_([this](const BackendError& e) { OnPlayFabError(e); }));
}

void AccountTransferRelinking::OnGetObjectsSuccess(const GetObjectsResponse& response) {
  bool relinked = false;
  customDataEntity_ = client_.entity().Id;
  customDataVersion_ = response.ProfileVersion;
  customData_ = Json();
  const auto object = response.Objects.find(kCustomData);
  if (object == response.Objects.end()) {
    Debug::Log("customData object not found in title entity. Creating a new customData object.");
    SaveIsAppleRelinked(false);
  } else {
    const Json& data = object->second.DataObject;
    if (!data.is_object()) {
      customDataEntity_.clear();
      Debug::LogError("customData is not a JSON object: " + MemberText(data));
      return;
    }
    customData_ = data;
    if (const auto member = data.find(kRelinked); member != data.end()) {
      const std::optional<bool> read = ReadBool(MemberText(*member));
      if (!read) {
        Debug::LogError("isAppleRelinked is not a boolean: " + MemberText(*member));
        return;
      }
      relinked = *read;
      Debug::Log(std::string("Is Apple ID Relinked: ") + (relinked ? "True" : "False"));
    } else {
      Debug::Log("isAppleRelinked does not exist. Setting it to false.");
      SaveIsAppleRelinked(false);
    }
  }
  if (relinked) {
    Debug::Log("Apple ID is already linked!");
    ShowAlert("Login Success \u2014 Apple ID Already linked!",
              fmt::format("playFabId: {} Apple Id: {}", PlayFabUserId(), apple_.appleUserID));
    return;
  }
  Debug::Log("Apple ID is not relinked! Checking if we need to do this for this account:");
  LookupExchangedAppleID(apple_.appleUserID, PlayFabUserId());
}

// Only "isAppleRelinked" changes: the rest of "customData" is the player's and stays. The
// object read for this entity goes out as it is; for another entity, or when another writer
// came first, it is read again.
void AccountTransferRelinking::SaveIsAppleRelinked(bool isRelinked) {
  const EntityKey entity = client_.entity();
  std::optional<EntityObjectUpdate::Snapshot> known;
  if (!customDataEntity_.empty() && customDataEntity_ == entity.Id)
    known = EntityObjectUpdate::Snapshot{customDataVersion_, customData_};
  EntityObjectUpdate::Run(
      client_, entity, kCustomData,
      [isRelinked](Json& data) {
        if (data.is_null()) data = Json::object();
        if (!data.is_object()) return false;
        data[kRelinked] = isRelinked;
        return true;
      },
      std::move(known), guard_([this, entity](const EntityObjectUpdate::Snapshot& written) {
        customDataEntity_ = entity.Id;
        customDataVersion_ = written.profileVersion;
        customData_ = written.object;
        OnSetObjectsSuccess();
      }),
      guard_([this](const BackendError& e) { OnPlayFabError(e); }));
}

void AccountTransferRelinking::OnSetObjectsSuccess() {
  Debug::Log("Successfully saved customData to PlayFab.");
}

void AccountTransferRelinking::OnPlayFabError(const BackendError& error) {
  Debug::LogError("PlayFab API error: " + error.GenerateErrorReport());
}

void AccountTransferRelinking::LookupExchangedAppleID(const std::string& appleID,
                                                      const std::string& playfabID) {
  Debug::Log(fmt::format("Looking up exchange ID: {} playFabID: {}", appleID, playfabID));
  relinkingPlayerId_ = playfabID;
  if (!azureFunctionCaller_) {
    ShowErrorAndTagAccount("");
    return;
  }
  azureFunctionCaller_->LookupExchangeId(
      appleID, playfabID,
      guard_([this](const LinkedAccounts& accounts) { AzureFunctionDidSucceed(accounts); }),
      guard_([this](const std::string& error, const std::string& text) {
        AzureFunctionDidFail(error, text);
      }));
}

void AccountTransferRelinking::AzureFunctionDidSucceed(const LinkedAccounts& linkedAccounts) {
  currentLinkedAccounts = linkedAccounts;
  Debug::Log("Azure function succeeded.");
  if (!linkedAccounts.empty()) {
    CheckLinkedAccountsAndLogin();
    return;
  }
  ShowAlert("Apple ID Already Linked",
            fmt::format("PlayerId matches in the Azure JSON, so this account doesn't need "
                        "linking. playFabId: {} Apple Id: {}",
                        PlayFabUserId(), apple_.appleUserID));
  SaveIsAppleRelinked(true);
}

void AccountTransferRelinking::AzureFunctionDidFail(const std::string& error,
                                                    const std::string& responseText) {
  const std::string shown = AnswerExcerpt::Of(responseText);
  if (!IsNotFound(error)) {
    Debug::LogError("Azure function failed: " + error);
    ShowErrorAndTagAccount(shown);
    return;
  }
  Debug::LogError(fmt::format("Azure function failed with 404 Not Found: {} - {}", error, shown));
  if (responseText == "ExchangeId_Not_Found") {
    // Nothing is recorded: a transfer record that arrives later is still found next time.
    Debug::Log("No transfer record for this Apple ID yet; the next Apple sign-in asks again.");
  } else if (responseText == "Account_Not_Found") {
    Tag();
    SaveIsAppleRelinked(true);
  } else {
    ShowErrorAndTagAccount(shown);
  }
}

void AccountTransferRelinking::ShowErrorAndTagAccount(const std::string& error) {
  ShowAlert("Error Linking Account", error.empty() ? kDefaultError : error);
  Tag();
}

void AccountTransferRelinking::Tag() {
  const std::string& player = relinkingPlayerId_.empty() ? PlayFabUserId() : relinkingPlayerId_;
  if (azureFunctionCaller_)
    azureFunctionCaller_->AddPlayerTag(player, kFailureTag, nullptr, nullptr);
}

void AccountTransferRelinking::ShowAlert(const std::string& title, const std::string& message) {
  if (alertManager_) {
    alertManager_->ShowAlert(title, message);
  } else {
    Debug::LogWarning(fmt::format("No alert presenter for \"{}\": {}", title, message));
  }
}

void AccountTransferRelinking::CheckLinkedAccountsAndLogin() {
  if (!currentLinkedAccounts) {
    ShowErrorAndTagAccount("");
    return;
  }
  while (!currentLinkedAccounts->empty()) {
    const auto [platform, id] = currentLinkedAccounts->entries().back();
    Debug::Log(fmt::format("Platform: {}, PlatformUserId: {}", platform,
                           LinkedAccounts::Masked(platform, id)));
    if (platform == "IOSDevice") {
      SecondaryLoginWithIOSDeviceID(id);
      return;
    }
    if (platform == "AndroidDevice") {
      SecondaryLoginWithAndroidDeviceID(id);
      return;
    }
    if (platform == "Custom") {
      SecondaryLoginWithCustomID(id);
      return;
    }
    currentLinkedAccounts->Remove(platform);
  }
  ShowErrorAndTagAccount("");
}

void AccountTransferRelinking::SecondaryLoginWithIOSDeviceID(const std::string& id) {
  SecondaryLogin("IOSDevice", "attempting login with iOS Device ID", id);
}

void AccountTransferRelinking::SecondaryLoginWithAndroidDeviceID(const std::string& id) {
  SecondaryLogin("AndroidDevice", "attempting login with Android Device ID", id);
}

void AccountTransferRelinking::SecondaryLoginWithCustomID(const std::string& id) {
  SecondaryLogin("Custom", "attempting login with custom ID", id);
}

// The id alone: no account is made for it, and no device details are sent.
void AccountTransferRelinking::SecondaryLogin(const char* platform, const char* line,
                                              const std::string& id) {
  try {
    Debug::Log(line);
    if (currentLinkedAccounts && currentLinkedAccounts->Remove(platform))
      PrintCurrentLinkedAccounts();
    const auto success = guard_([this](const LoginResult& r) { OnLoginSuccess(r); });
    const auto failure = guard_([this](const BackendError& e) { OnLoginFailure(e); });
    const std::string kind = platform;
    if (kind == "IOSDevice") {
      client_.LoginWithIOSDeviceID({id, "", "", std::nullopt}, success, failure);
    } else if (kind == "AndroidDevice") {
      client_.LoginWithAndroidDeviceID({id, "", "", std::nullopt}, success, failure);
    } else {
      client_.LoginWithCustomID({id, std::nullopt}, success, failure);
    }
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Secondary login could not start: ") + e.what());
    CheckLinkedAccountsAndLogin();
  }
}

void AccountTransferRelinking::PrintCurrentLinkedAccounts() const {
  Debug::Log("currentLinkedAccounts: ");
  for (const auto& [platform, id] : currentLinkedAccounts->entries())
    Debug::Log(fmt::format("Key: {}, Value: {}", platform, LinkedAccounts::Masked(platform, id)));
}

void AccountTransferRelinking::OnLoginSuccess(const LoginResult&) {
  Debug::Log("Login success post callback, user id: " + PlayFabUserId());
  Debug::Log("Got login result: ");
  LinkApple();
}

void AccountTransferRelinking::OnLoginFailure(const BackendError& _error) {
  Debug::Log(
      fmt::format("Login failed {} : {} : {}", _error.name, _error.message, _error.DetailsText()));
  CheckLinkedAccountsAndLogin();
}

void AccountTransferRelinking::LinkApple() {
  client_.LinkApple({apple_.identityToken, true},
                    guard_([this](const EmptyResponse&) { OnLinkSuccess(); }),
                    guard_([this](const BackendError& e) { OnLinkFailure(e); }));
}

void AccountTransferRelinking::OnLinkSuccess() {
  Debug::Log("Apple successfully linked!");
  ShowAlert("Apple ID Succesfully Linked",
            fmt::format("playFabId: {} Apple Id: {}", PlayFabUserId(), apple_.appleUserID));
  SaveIsAppleRelinked(true);
}

void AccountTransferRelinking::OnLinkFailure(const BackendError& _error) {
  Debug::Log(fmt::format("Link Apple account failed: {} : {} : {}", _error.name, _error.message,
                         _error.DetailsText()));
  CheckLinkedAccountsAndLogin();
}

}  // namespace lm
