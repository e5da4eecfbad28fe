#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/JsonReader.h"
#include "online/AliveGuard.h"
#include "online/EntityKey.h"

namespace lm {

struct BackendError;
class WebOperation;
// The calls' requests and results (online/BackendModels.h).
struct EmptyResponse;
struct GetObjectsRequest;
struct GetObjectsResponse;
struct GetTitleDataRequest;
struct GetTitleDataResult;
struct LinkAppleRequest;
struct LinkGooglePlayGamesServicesAccountRequest;
struct LoginResult;
struct LoginWithAndroidDeviceIDRequest;
struct LoginWithAppleRequest;
struct LoginWithCustomIDRequest;
struct LoginWithEmailAddressRequest;
struct LoginWithGooglePlayGamesServicesRequest;
struct LoginWithIOSDeviceIDRequest;
struct SendAccountRecoveryEmailRequest;
struct SetObjectsRequest;
struct SetObjectsResponse;

// The game's client of the hosted game backend, over the engine's web requests: JSON requests
// to the backend's public client REST API at the build's base address, with the title id in
// the requests that carry one, the session ticket in X-Authorization after a log-in and the
// entity token in X-EntityToken for entity calls. Each call ends in exactly one of its two
// handlers, on the main thread in a later frame; a call in flight when the client goes is
// cancelled without a handler. After a successful log-in the client holds the player's backend
// id, entity key and the two tokens. A call that needs them before then fails at once, unsent.
// It logs only the calls it refuses, by name: requests and answers carry secrets.
class BackendClient {
 public:
  struct Settings {
    std::string titleId;
    std::string baseUrl;  // such as "https://<title id>.<backend host>" or a local server's
    double timeoutSeconds = 15.0;
  };
  template <class R>
  using Handler = std::function<void(const R&)>;
  using ErrorHandler = std::function<void(const BackendError&)>;

  explicit BackendClient(Settings settings);
  ~BackendClient();
  BackendClient(const BackendClient&) = delete;
  BackendClient& operator=(const BackendClient&) = delete;

  void LoginWithCustomID(const LoginWithCustomIDRequest& request, Handler<LoginResult> onSuccess,
                         ErrorHandler onError);
  void LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                Handler<LoginResult> onSuccess, ErrorHandler onError);
  void LoginWithIOSDeviceID(const LoginWithIOSDeviceIDRequest& request,
                            Handler<LoginResult> onSuccess, ErrorHandler onError);
  void LoginWithEmailAddress(const LoginWithEmailAddressRequest& request,
                             Handler<LoginResult> onSuccess, ErrorHandler onError);
  void LoginWithApple(const LoginWithAppleRequest& request, Handler<LoginResult> onSuccess,
                      ErrorHandler onError);
  void LoginWithGooglePlayGamesServices(const LoginWithGooglePlayGamesServicesRequest& request,
                                        Handler<LoginResult> onSuccess, ErrorHandler onError);
  void LinkApple(const LinkAppleRequest& request, Handler<EmptyResponse> onSuccess,
                 ErrorHandler onError);
  void LinkGooglePlayGamesServicesAccount(const LinkGooglePlayGamesServicesAccountRequest& request,
                                          Handler<EmptyResponse> onSuccess, ErrorHandler onError);
  void SendAccountRecoveryEmail(const SendAccountRecoveryEmailRequest& request,
                                Handler<EmptyResponse> onSuccess, ErrorHandler onError);
  void GetTitleData(const GetTitleDataRequest& request, Handler<GetTitleDataResult> onSuccess,
                    ErrorHandler onError);
  void GetObjects(const GetObjectsRequest& request, Handler<GetObjectsResponse> onSuccess,
                  ErrorHandler onError);
  void SetObjects(const SetObjectsRequest& request, Handler<SetObjectsResponse> onSuccess,
                  ErrorHandler onError);

  const Settings& settings() const { return settings_; }
  // Of the latest successful log-in; empty before any.
  const std::string& playFabId() const { return playFabId_; }
  const EntityKey& entity() const { return entity_; }
  bool IsClientLoggedIn() const { return !sessionTicket_.empty(); }
  // Forgets the session: later calls that need one fail without being sent.
  void SignOut();
  size_t callsInFlight() const;

 private:
  enum class Auth { None, Session, Entity };
  using OnData = std::function<void(const Json& data)>;

  // Sends one call; its answer reaches `onData` or `onError`. A call that needs a session or an
  // entity token the client does not hold is not sent: it fails with NotAuthenticated.
  void Post(const std::string& apiEndpoint, Json body, Auth auth, OnData onData,
            ErrorHandler onError);
  // A log-in call: on success the session is kept before `onSuccess` runs.
  void Login(const std::string& apiEndpoint, Json body, Handler<LoginResult> onSuccess,
             ErrorHandler onError);
  void PostEmpty(const std::string& apiEndpoint, Json body, Auth auth,
                 Handler<EmptyResponse> onSuccess, ErrorHandler onError);
  void Refuse(const std::string& apiEndpoint, ErrorHandler onError);
  Json WithTitle(Json body) const;

  Settings settings_;
  std::string sessionTicket_;
  std::string entityToken_;
  std::string playFabId_;
  EntityKey entity_;
  std::vector<std::shared_ptr<WebOperation>> inFlight_;
  AliveGuard guard_;
};

}  // namespace lm
