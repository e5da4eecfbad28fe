/*
 * Turns each call into a coroutine that sends one GET and translates the answer into a callback.
 * The public methods start the routines; lookup and tag routines check their arguments, hand a
 * configured address and two query values to `Fetch`, and read the outcome from an `Answer` they
 * own. That outcome has three levels: nothing was sent, the request failed, or a body arrived. The
 * configured address contains the access key, so it passes through `WithoutKey` before it is
 * logged.
 */
#include "online/AzureFunctionCaller.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/net/WebOperation.h"
#include "online/AnswerExcerpt.h"
#include "online/LinkedAccountsParser.h"
#include "online/OnlineServices.h"

namespace lm {
namespace {

// Lives in the frame of the routine that awaits `Fetch`, which fills it by reference, so it
// outlasts the wait.
struct Answer {
  bool sent = false;  // false: there is no address to send to
  WebResponse response;
};

// Sends the GET to `url` followed by the two query values and waits for the answer.
Routine Fetch(std::string url, const char* firstName, std::string first, const char* secondName,
              std::string second, Answer& answer) {
  // Leaves `answer` untouched: `sent` stays false, and the caller reports the missing address.
  if (url.empty()) co_return;
  // The values are appended with '&', so the configured address must already have a query. For
  // example, "f?code=K" becomes "f?code=K&ExchangeId=7&PlayerId=9". Escaping keeps an '&' or '='
  // inside a value from starting a new parameter.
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

// Gives the digit's value, such as 11 for 'b' or 'B', or -1 for a character that is no hex digit;
// callers test for that before combining two digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "code" as a query name, whatever its letter case or percent-escapes: servers read all of them.
bool IsKeyName(std::string_view name) {
  std::string plain;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    // Decodes an escape when two hex digits follow, and otherwise keeps the '%' as it is. In
    // "%43ode" the digits give 4 * 16 + 3 = 67, which is 'C', and lowering it afterwards makes the
    // name "code". Lowering has to come after decoding, or an escaped capital would slip through.
    if (c == '%' && i + 2 < name.size() && HexDigit(name[i + 1]) >= 0 &&
        HexDigit(name[i + 2]) >= 0) {
      c = static_cast<char>(HexDigit(name[i + 1]) * 16 + HexDigit(name[i + 2]));
      i += 2;
    }
    // The cast to unsigned char matters: `std::tolower` is undefined for negative values other
    // than EOF, which a plain char above 127 can become.
    plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return plain == "code";
}

const OnlineSettings& Settings() {
  return OnlineServices::Current().settings();
}

}  // namespace

// Rebuilds the address part by part, keeping order and separators. "f?a=1&Code=K&b=2#x" comes out
// as "f?a=1&Code=...&b=2#x".
std::string AzureFunctionCaller::WithoutKey(const std::string& url) {
  const size_t query = url.find('?');
  if (query == std::string::npos) return url;
  const size_t fragment = url.find('#', query);
  const size_t end = fragment == std::string::npos ? url.size() : fragment;
  std::string out = url.substr(0, query + 1);
  // `at` may equal `end`: that handles an empty query or a trailing '&' as one empty part, after
  // which `next + 1` passes `end` and stops the loop.
  for (size_t at = query + 1; at <= end;) {
    // The minimum covers both a missing '&' (npos) and one that stands inside the fragment.
    const size_t next = std::min(url.find('&', at), end);
    const std::string_view part(url.data() + at, next - at);
    const size_t equals = part.find('=');
    // A part without '=' has no value to hide and is copied whole. The name is compared in decoded
    // form but written out as it came.
    if (equals != std::string_view::npos && IsKeyName(part.substr(0, equals))) {
      out.append(part.substr(0, equals + 1));
      out += "...";
    } else {
      out.append(part);
    }
    if (next < end) out += '&';
    at = next + 1;
  }
  if (fragment != std::string::npos) out += url.substr(fragment);
  return out;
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
  // Adding and removing share one routine; the flag picks the address. The callback types of both
  // calls are aliases, so they fit the same parameters.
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

// The texts and callbacks are taken by value because the routine outlives the call that started
// it: references to the caller's strings could dangle after the first wait.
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
    // What arrived of a failed transfer is not the function's answer.
    if (onFailure) onFailure(r.error, r.transportFailed() ? std::string() : r.text);
    co_return;
  }
  Debug::Log("Response: " + LinkedAccountsParser::LoggableBody(r.text));
  if (const std::optional<LinkedAccounts> accounts =
          LinkedAccountsParser::ProcessJSONData(r.text)) {
    // The callback gets a reference to a local of this routine, so it must copy whatever it wants
    // to keep after returning.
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
    Debug::Log("Response: " + AnswerExcerpt::Of(answer.response.text));
    // Success is judged by the request alone, as the body is merely logged. The callback receives
    // the id and tag that were sent, not values read from the answer.
    if (onSuccess) onSuccess(playerId, tag);
    co_return;
  }
  if (add) Debug::Log("Web request failed!");
  if (onFailure) onFailure(answer.response.error);
}

}  // namespace lm
