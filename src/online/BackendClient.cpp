/*
 * Maps typed requests to JSON calls and typed results back to handlers. The public methods build a
 * body and go through `Login`, `PostEmpty` or directly to `Post`, which checks the tokens, adds
 * the header and sends; `BackendAnswer` then splits the answer into data or error, and `Reading`
 * turns data into the result type. A successful log-in fills the session fields that later calls
 * depend on, so it has to finish before session or entity calls are made. Sent operations are held
 * in `inFlight_`.
 */
#include "online/BackendClient.h"

#include <algorithm>
#include <utility>
#include <variant>

#include <fmt/format.h>

#include "async/CoroutineExtensions.h"
#include "engine/core/Debug.h"
#include "engine/net/WebOperation.h"
#include "online/BackendAnswer.h"
#include "online/BackendModels.h"

namespace lm {
namespace {

// A client-side failure: an answer that arrived but lacks what the call needs.
BackendError Malformed(const std::string& apiEndpoint) {
  // The HTTP code can be fixed at 200 because `BackendAnswer::Read` hands out data for that status
  // alone.
  BackendError e;
  e.httpCode = 200;
  e.code = BackendErrorCode::JsonParseError;
  e.name = "JsonParseError";
  e.message = "The backend's answer lacks what the call needs";
  e.apiEndpoint = apiEndpoint;
  return e;
}

void PutCreate(Json& body, const std::optional<bool>& createAccount) {
  // An unset choice leaves the member out altogether, which is not the same as sending false.
  if (createAccount) body["CreateAccount"] = *createAccount;
}

// Reads the data into a result and hands it on, or reports an answer it cannot read.
template <class R, class Reader>
auto Reading(std::string apiEndpoint, Reader read, BackendClient::Handler<R> onSuccess,
             BackendClient::ErrorHandler onError) {
  // `onError` is copied, since callers give the same handler to `Post` as well: there it takes
  // failed calls, here it takes answers whose data cannot be read. `Post` runs one path or the
  // other, so it is not called twice.
  return [apiEndpoint = std::move(apiEndpoint), read, onSuccess = std::move(onSuccess),
          onError](const Json& data) {
    if (std::optional<R> result = read(data)) {
      if (onSuccess) onSuccess(*result);
    } else if (onError) {
      onError(Malformed(apiEndpoint));
    }
  };
}

}  // namespace

// The endpoints begin with '/', so trailing slashes are removed from the base: "host//" becomes
// "host", and joining gives "host/Client/..." with one slash. The test for empty protects `back()`
// when the base consists of slashes alone.
BackendClient::BackendClient(Settings settings) : settings_(std::move(settings)) {
  while (!settings_.baseUrl.empty() && settings_.baseUrl.back() == '/')
    settings_.baseUrl.pop_back();
}

BackendClient::~BackendClient() = default;

// Finished operations can stay in the list until the next `Post` removes them, so the list's size
// would count too many.
size_t BackendClient::callsInFlight() const {
  return static_cast<size_t>(std::count_if(inFlight_.begin(), inFlight_.end(),
                                           [](const auto& op) { return op->keepWaiting(); }));
}

Json BackendClient::WithTitle(Json body) const {
  body["TitleId"] = settings_.titleId;
  return body;
}

void BackendClient::Post(const std::string& apiEndpoint, Json body, Auth auth, OnData onData,
                         ErrorHandler onError) {
  // Each kind of call is checked against its own token; `Auth::None` passes without either. The
  // check stands before the request is built, so a refused call leaves `inFlight_` unchanged.
  const bool signedOut = (auth == Auth::Session && sessionTicket_.empty()) ||
                         (auth == Auth::Entity && entityToken_.empty());
  if (signedOut) {
    Refuse(apiEndpoint, std::move(onError));
    return;
  }
  WebRequest request =
      WebRequest::Post(settings_.baseUrl + apiEndpoint, body.dump(), "application/json");
  request.timeoutSeconds = settings_.timeoutSeconds;
  if (auth == Auth::Session) request.headers.emplace_back("X-Authorization", sessionTicket_);
  if (auth == Auth::Entity) request.headers.emplace_back("X-EntityToken", entityToken_);
  // Clears out finished operations before adding the new one; without this the list would grow
  // with each call for as long as the client lives.
  std::erase_if(inFlight_, [](const auto& op) { return !op->keepWaiting(); });
  inFlight_.push_back(WebOperation::Send(
      std::move(request), [apiEndpoint, onData = std::move(onData),
                           onError = std::move(onError)](const WebResponse& response) {
        BackendAnswer::Outcome outcome = BackendAnswer::Read(apiEndpoint, response);
        // The handlers receive references into `outcome`, which ends with this callback, so they
        // must copy what they keep.
        if (const Json* data = std::get_if<Json>(&outcome)) {
          if (onData) onData(*data);
        } else if (onError) {
          onError(std::get<BackendError>(outcome));
        }
      }));
}

// Nothing goes out: without the session's header the backend would answer for nobody, and a
// stand-in that did not check would answer for whoever. The handler runs on the next frame, as
// an answer would, unless the client goes first.
void BackendClient::Refuse(const std::string& apiEndpoint, ErrorHandler onError) {
  Debug::LogError(fmt::format("{} was not sent: no player is signed in", apiEndpoint));
  BackendError e;
  e.code = BackendErrorCode::NotAuthenticated;
  e.name = "NotAuthenticated";
  e.message = "No player is signed in";
  e.apiEndpoint = apiEndpoint;
  // The global coroutine does not belong to this client, so `guard_` is what ties the handler to
  // the client's lifetime.
  CoroutineExtensions::StartGlobalCoroutine(CoroutineExtensions::NextFrameRoutine(
      guard_([onError = std::move(onError), e = std::move(e)] {
        if (onError) onError(e);
      })));
}

// The fields are cleared together, so the id and entity key never describe a player whose ticket
// is gone. Requests already sent are not cancelled here: they carry their own copy of the header
// and still reach their handlers.
void BackendClient::SignOut() {
  sessionTicket_.clear();
  entityToken_.clear();
  playFabId_.clear();
  entity_ = EntityKey();
}

void BackendClient::Login(const std::string& apiEndpoint, Json body, Handler<LoginResult> onSuccess,
                          ErrorHandler onError) {
  // The session is stored first so that `onSuccess` can make session calls straight away. This
  // runs after the result was read, so a failed or unreadable log-in leaves an earlier session as
  // it was. The lambda uses `this` without `guard_` and relies on calls in flight being cancelled
  // when the client goes.
  const auto keep = [this, onSuccess = std::move(onSuccess)](const LoginResult& result) {
    sessionTicket_ = result.SessionTicket;
    entityToken_ = result.EntityToken;
    playFabId_ = result.PlayFabId;
    entity_ = result.Entity;
    if (onSuccess) onSuccess(result);
  };
  // Sent without a token even if a session exists, which lets a player log in again or switch
  // accounts; the title id in the body says which game is meant.
  Post(apiEndpoint, WithTitle(std::move(body)), Auth::None,
       Reading<LoginResult>(apiEndpoint, BackendModels::ReadLoginResult, keep, onError), onError);
}

void BackendClient::PostEmpty(const std::string& apiEndpoint, Json body, Auth auth,
                              Handler<EmptyResponse> onSuccess, ErrorHandler onError) {
  // The content of the data is ignored, but `BackendAnswer::Read` still demands a data object:
  // {"data": {}} under HTTP 200 succeeds, while an answer without "data" goes to `onError`.
  Post(
      apiEndpoint, std::move(body), auth,
      [onSuccess = std::move(onSuccess)](const Json&) {
        if (onSuccess) onSuccess(EmptyResponse{});
      },
      std::move(onError));
}

void BackendClient::LoginWithCustomID(const LoginWithCustomIDRequest& request,
                                      Handler<LoginResult> onSuccess, ErrorHandler onError) {
  Json body{{"CustomId", request.CustomId}};
  PutCreate(body, request.CreateAccount);
  Login("/Client/LoginWithCustomID", std::move(body), std::move(onSuccess), std::move(onError));
}

void BackendClient::LoginWithAndroidDeviceID(const LoginWithAndroidDeviceIDRequest& request,
                                             Handler<LoginResult> onSuccess, ErrorHandler onError) {
  Json body{{"AndroidDeviceId", request.AndroidDeviceId}};
  // Device name and system are optional: an empty text is left out instead of being sent as "".
  if (!request.AndroidDevice.empty()) body["AndroidDevice"] = request.AndroidDevice;
  if (!request.OS.empty()) body["OS"] = request.OS;
  PutCreate(body, request.CreateAccount);
  Login("/Client/LoginWithAndroidDeviceID", std::move(body), std::move(onSuccess),
        std::move(onError));
}

void BackendClient::LoginWithIOSDeviceID(const LoginWithIOSDeviceIDRequest& request,
                                         Handler<LoginResult> onSuccess, ErrorHandler onError) {
  Json body{{"DeviceId", request.DeviceId}};
  if (!request.DeviceModel.empty()) body["DeviceModel"] = request.DeviceModel;
  if (!request.OS.empty()) body["OS"] = request.OS;
  PutCreate(body, request.CreateAccount);
  Login("/Client/LoginWithIOSDeviceID", std::move(body), std::move(onSuccess), std::move(onError));
}

void BackendClient::LoginWithEmailAddress(const LoginWithEmailAddressRequest& request,
                                          Handler<LoginResult> onSuccess, ErrorHandler onError) {
  // Pairs that start with a text become members of one JSON object. This request has no
  // `CreateAccount` choice, so none is sent.
  Login("/Client/LoginWithEmailAddress", {{"Email", request.Email}, {"Password", request.Password}},
        std::move(onSuccess), std::move(onError));
}

void BackendClient::LoginWithApple(const LoginWithAppleRequest& request,
                                   Handler<LoginResult> onSuccess, ErrorHandler onError) {
  Json body{{"IdentityToken", request.IdentityToken}};
  PutCreate(body, request.CreateAccount);
  Login("/Client/LoginWithApple", std::move(body), std::move(onSuccess), std::move(onError));
}

void BackendClient::LoginWithGooglePlayGamesServices(
    const LoginWithGooglePlayGamesServicesRequest& request, Handler<LoginResult> onSuccess,
    ErrorHandler onError) {
  Json body{{"ServerAuthCode", request.ServerAuthCode}};
  PutCreate(body, request.CreateAccount);
  Login("/Client/LoginWithGooglePlayGamesServices", std::move(body), std::move(onSuccess),
        std::move(onError));
}

void BackendClient::LinkApple(const LinkAppleRequest& request, Handler<EmptyResponse> onSuccess,
                              ErrorHandler onError) {
  // Linking acts on the signed-in player, so it needs the session ticket and carries no title id.
  // `ForceLink` goes out even when false, unlike the optional `CreateAccount`.
  PostEmpty("/Client/LinkApple",
            {{"IdentityToken", request.IdentityToken}, {"ForceLink", request.ForceLink}},
            Auth::Session, std::move(onSuccess), std::move(onError));
}

void BackendClient::LinkGooglePlayGamesServicesAccount(
    const LinkGooglePlayGamesServicesAccountRequest& request, Handler<EmptyResponse> onSuccess,
    ErrorHandler onError) {
  PostEmpty("/Client/LinkGooglePlayGamesServicesAccount",
            {{"ServerAuthCode", request.ServerAuthCode}, {"ForceLink", request.ForceLink}},
            Auth::Session, std::move(onSuccess), std::move(onError));
}

void BackendClient::SendAccountRecoveryEmail(const SendAccountRecoveryEmailRequest& request,
                                             Handler<EmptyResponse> onSuccess,
                                             ErrorHandler onError) {
  // Has to work for a player who cannot log in, so it needs no session and names the title in the
  // body as the log-ins do.
  PostEmpty("/Client/SendAccountRecoveryEmail", WithTitle({{"Email", request.Email}}), Auth::None,
            std::move(onSuccess), std::move(onError));
}

void BackendClient::GetTitleData(const GetTitleDataRequest& request,
                                 Handler<GetTitleDataResult> onSuccess, ErrorHandler onError) {
  // Named once because it is used twice: as the address to post to and as the endpoint reported
  // when the data cannot be read.
  const std::string endpoint = "/Client/GetTitleData";
  Post(endpoint, {{"Keys", request.Keys}}, Auth::Session,
       Reading<GetTitleDataResult>(endpoint, BackendModels::ReadTitleData, std::move(onSuccess),
                                   onError),
       onError);
}

void BackendClient::GetObjects(const GetObjectsRequest& request,
                               Handler<GetObjectsResponse> onSuccess, ErrorHandler onError) {
  const std::string endpoint = "/Object/GetObjects";
  // Depends on the entity token, not the ticket that `IsClientLoggedIn` looks at: had a log-in
  // brought an empty entity token, this call would be refused although the client counts as logged
  // in.
  Post(endpoint, {{"Entity", BackendModels::ToJson(request.Entity)}}, Auth::Entity,
       Reading<GetObjectsResponse>(endpoint, BackendModels::ReadObjects, std::move(onSuccess),
                                   onError),
       onError);
}

void BackendClient::SetObjects(const SetObjectsRequest& request,
                               Handler<SetObjectsResponse> onSuccess, ErrorHandler onError) {
  const std::string endpoint = "/Object/SetObjects";
  // The body is built entirely by `BackendModels`, so a change to the request's fields belongs
  // there. `onSuccess` runs once `ReadSetObjects` accepts the answer, not merely on HTTP 200.
  Post(endpoint, BackendModels::ToJson(request), Auth::Entity,
       Reading<SetObjectsResponse>(endpoint, BackendModels::ReadSetObjects, std::move(onSuccess),
                                   onError),
       onError);
}

}  // namespace lm
