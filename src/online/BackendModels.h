#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.h"
#include "online/EntityKey.h"

namespace lm {

// The requests and results of the backend calls the game makes. Names follow the members of
// the backend's JSON protocol; a request member left empty (or a flag left unset) is not sent.

struct LoginWithCustomIDRequest {
  std::string CustomId;
  std::optional<bool> CreateAccount;
};
struct LoginWithAndroidDeviceIDRequest {
  std::string AndroidDeviceId;
  std::string AndroidDevice;  // the model
  std::string OS;
  std::optional<bool> CreateAccount;
};
struct LoginWithIOSDeviceIDRequest {
  std::string DeviceId;
  std::string DeviceModel;
  std::string OS;
  std::optional<bool> CreateAccount;
};
struct LoginWithEmailAddressRequest {
  std::string Email;
  std::string Password;
};
struct LoginWithAppleRequest {
  std::string IdentityToken;
  std::optional<bool> CreateAccount;
};
struct LoginWithGooglePlayGamesServicesRequest {
  std::string ServerAuthCode;
  std::optional<bool> CreateAccount;
};
struct LinkAppleRequest {
  std::string IdentityToken;
  bool ForceLink = false;
};
struct LinkGooglePlayGamesServicesAccountRequest {
  std::string ServerAuthCode;
  bool ForceLink = false;
};
struct SendAccountRecoveryEmailRequest {
  std::string Email;
};
struct GetTitleDataRequest {
  std::vector<std::string> Keys;
};
struct GetObjectsRequest {
  EntityKey Entity;
};
struct SetObject {
  std::string ObjectName;
  Json DataObject;
};
struct SetObjectsRequest {
  EntityKey Entity;
  std::vector<SetObject> Objects;
  // The profile version the objects were read at: the backend refuses the write when another
  // has come since (BackendErrorCode::EntityProfileVersionMismatch). None: written regardless.
  std::optional<int> ExpectedProfileVersion = std::nullopt;
};

// A log-in's answer. The client keeps the ticket and the entity token for later calls.
struct LoginResult {
  std::string PlayFabId;
  std::string SessionTicket;
  bool NewlyCreated = false;
  EntityKey Entity;
  std::string EntityToken;
};
struct EmptyResponse {};
struct GetTitleDataResult {
  std::optional<std::map<std::string, std::string>> Data;
};
struct ObjectResult {
  std::string ObjectName;
  Json DataObject;
};
struct GetObjectsResponse {
  std::map<std::string, ObjectResult> Objects;
  int ProfileVersion = 0;
};
struct SetObjectsResponse {
  int ProfileVersion = 0;
};

// The JSON of the requests, and the results read from an answer's data object (none when the
// data lacks what the result needs).
class BackendModels {
 public:
  static Json ToJson(const EntityKey& key);
  static Json ToJson(const SetObjectsRequest& request);

  static std::optional<LoginResult> ReadLoginResult(const Json& data);
  static std::optional<GetTitleDataResult> ReadTitleData(const Json& data);
  static std::optional<GetObjectsResponse> ReadObjects(const Json& data);
  static std::optional<SetObjectsResponse> ReadSetObjects(const Json& data);
};

}  // namespace lm
