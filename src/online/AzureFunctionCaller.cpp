#include "online/AzureFunctionCaller.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/net/WebOperation.h"
#include "online/LinkedAccountsParser.h"
#include "online/OnlineServices.h"

namespace lm {
namespace {

struct Answer {
  bool sent = false;  // false: there is no address to send to
  WebResponse response;
};

// Sends the GET to `url` followed by the two query values and waits for the answer.
Routine Fetch(std::string url, const char* firstName, std::string first, const char* secondName,
              std::string second, Answer& answer) {
  if (url.empty()) co_return;
  url += fmt::format("&{}={}&{}={}", firstName, WebRequest::EscapeQueryValue(first), secondName,
                     WebRequest::EscapeQueryValue(second));
  Debug::Log(AzureFunctionCaller::WithoutKey(url));
  WebRequest request = WebRequest::Get(url);
  request.timeoutSeconds = OnlineServices::Current().settings().timeoutSeconds;
  const auto operation = WebOperation::Send(std::move(request));
  co_await operation;
  answer.sent = true;
  answer.response = operation->response();
}

const OnlineSettings& Settings() {
  return OnlineServices::Current().settings();
}

}  // namespace

std::string AzureFunctionCaller::WithoutKey(const std::string& url) {
  const size_t code = url.find("code=");
  if (code == std::string::npos) return url;
  const size_t end = url.find('&', code);
  return url.substr(0, code + 5) + "..." + (end == std::string::npos ? "" : url.substr(end));
}

void AzureFunctionCaller::LookupExchangeId(const std::string& exchangeId,
                                           const std::string& playerId,
                                           OnLookupSuccessCallback onSuccess,
                                           OnLookupFailureCallback onFailure) {
  Debug::Log(
      fmt::format("Executing azure function: exchangeId {} playerId {}", exchangeId, playerId));
  StartCoroutine(LookupRoutine(exchangeId, playerId, std::move(onSuccess), std::move(onFailure)));
}

void AzureFunctionCaller::AddPlayerTag(const std::string& playerId, const std::string& tag,
                                       OnAddTagSuccessCallback onAddTagSuccess,
                                       OnAddTagFailureCallback onAddTagFailure) {
  Debug::Log(fmt::format("Executing Add Player Tag: playerId {} tag {}", playerId, tag));
  StartCoroutine(
      TagRoutine(true, playerId, tag, std::move(onAddTagSuccess), std::move(onAddTagFailure)));
}

void AzureFunctionCaller::RemovePlayerTag(const std::string& playerId, const std::string& tag,
                                          OnRemoveTagSuccessCallback onRemoveTagSuccess,
                                          OnRemoveTagFailureCallback onRemoveTagFailure) {
  Debug::Log(fmt::format("Executing Remove Player Tag: playerId {} tag {}", playerId, tag));
  StartCoroutine(TagRoutine(false, playerId, tag, std::move(onRemoveTagSuccess),
                            std::move(onRemoveTagFailure)));
}

Routine AzureFunctionCaller::LookupRoutine(std::string exchangeId, std::string playerId,
                                           OnLookupSuccessCallback onSuccess,
                                           OnLookupFailureCallback onFailure) {
  if (exchangeId.empty() || playerId.empty()) {
    Debug::LogError("ExchangeId or PlayerId is null or empty.");
    co_return;
  }
  Answer answer;
  co_await Fetch(Settings().lookupUrl, "ExchangeId", exchangeId, "PlayerId", playerId, answer);
  if (!answer.sent) {
    if (onFailure) onFailure("The lookup function has no address in the build settings", "");
    co_return;
  }
  const WebResponse& r = answer.response;
  if (!r.succeeded()) {
    if (onFailure) onFailure(r.error, r.text);
    co_return;
  }
  Debug::Log("Response: " + LinkedAccountsParser::LoggableBody(r.text));
  if (const std::optional<LinkedAccounts> accounts =
          LinkedAccountsParser::ProcessJSONData(r.text)) {
    if (onSuccess) onSuccess(*accounts);
  } else if (onFailure) {
    onFailure("Invalid data format.",
              "Web Request returned successfully but linkedAccountsDictionary is null");
  }
}

Routine AzureFunctionCaller::TagRoutine(bool add, std::string playerId, std::string tag,
                                        OnAddTagSuccessCallback onSuccess,
                                        OnAddTagFailureCallback onFailure) {
  if (playerId.empty() || tag.empty()) {
    Debug::LogError("playerId or tag is null or empty.");
    co_return;
  }
  Answer answer;
  co_await Fetch(add ? Settings().addTagUrl : Settings().removeTagUrl, "PlayFabId", playerId,
                 "TagName", tag, answer);
  if (!answer.sent) {
    if (onFailure) onFailure("The tag function has no address in the build settings");
    co_return;
  }
  if (answer.response.succeeded()) {
    Debug::Log("Response: " + answer.response.text);
    if (onSuccess) onSuccess(playerId, tag);
    co_return;
  }
  if (add) Debug::Log("Web request failed!");
  if (onFailure) onFailure(answer.response.error);
}

}  // namespace lm
