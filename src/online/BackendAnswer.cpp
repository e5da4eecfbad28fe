/*
 * Sorts a web response into either a data object or a `BackendError`, testing in a fixed order:
 * lost transfer, empty body, unreadable JSON, error shape, then data. Each test relies on the ones
 * before it, so the body is parsed after the transfer is known to be whole, and fields are looked
 * up once the JSON is known to be an object. What passes none of the accepted shapes ends as a
 * parse error.
 */
#include "online/BackendAnswer.h"

#include <fmt/format.h>

#include "online/AnswerExcerpt.h"
#include "online/JsonFields.h"

namespace lm {
namespace {

// Builds the errors this side finds for itself; `httpStatus` and `details` keep their defaults, as
// there is no backend error to take them from.
BackendError ClientError(const std::string& apiEndpoint, const WebResponse& response, int code,
                         const char* name, std::string message) {
  BackendError e;
  e.httpCode = static_cast<int>(response.responseCode);
  e.code = code;
  e.name = name;
  e.message = std::move(message);
  e.apiEndpoint = apiEndpoint;
  return e;
}

// An exchange that brought no whole answer, named by what ended it; whatever arrived is not read.
BackendError Lost(const std::string& apiEndpoint, const WebResponse& response) {
  const std::string why = response.error.empty() ? "no answer" : response.error;
  // The kinds share one error code and differ in name and message, so a handler that wants to tell
  // a time-out from a cut-off answer must look at the name.
  switch (response.failure) {
    case WebFailure::TimedOut:
      return ClientError(apiEndpoint, response, BackendErrorCode::ConnectionError, "Timeout",
                         "The backend did not answer in time: " + why);
    case WebFailure::Truncated:
      return ClientError(apiEndpoint, response, BackendErrorCode::ConnectionError,
                         "TruncatedAnswer", "The backend's answer was cut off: " + why);
    case WebFailure::TooLarge:
      return ClientError(apiEndpoint, response, BackendErrorCode::ConnectionError, "AnswerTooLarge",
                         "The backend's answer was refused: " + why);
    default:
      return ClientError(apiEndpoint, response, BackendErrorCode::ConnectionError,
                         "ConnectionError", "No answer from the backend: " + why);
  }
}

// Only lists of texts count as details; anything else in there is left out.
void ReadDetails(const Json& o, BackendError& e) {
  const auto it = o.find("errorDetails");
  if (it == o.end() || !it->is_object()) return;
  for (const auto& [field, messages] : it->items()) {
    if (!messages.is_array()) continue;
    // The entry is made before its texts are read, so a list without any text still leaves its
    // field with an empty list. {"Email": ["bad", 5], "Name": "x"} gives Email with "bad" and no
    // entry for Name.
    auto& list = e.details[field];
    for (const Json& m : messages) {
      if (m.is_string()) list.push_back(m.get<std::string>());
    }
  }
}

}  // namespace

BackendAnswer::Outcome BackendAnswer::Read(const std::string& apiEndpoint,
                                           const WebResponse& response) {
  if (response.responseCode == 0 || response.transportFailed()) return Lost(apiEndpoint, response);
  const auto status = response.responseCode;
  if (response.text.empty()) {
    return ClientError(apiEndpoint, response, BackendErrorCode::JsonParseError, "JsonParseError",
                       fmt::format("The backend answered HTTP {} with nothing", status));
  }
  const std::optional<Json> json = JsonReader::Parse(response.text);
  if (!json || !json->is_object()) {
    // A body that is not a JSON object under a status of 500 or more counts as an outage: 502 with
    // an HTML page gives ServiceUnavailable, while 404 with the same page gives JsonParseError.
    const bool outage = status >= 500;
    return ClientError(
        apiEndpoint, response,
        outage ? BackendErrorCode::ServiceUnavailable : BackendErrorCode::JsonParseError,
        outage ? "ServiceUnavailable" : "JsonParseError",
        fmt::format("The backend's answer (HTTP {}) is not JSON", status));
  }
  const Json& o = *json;
  // Tested before the status and the data, so an error shape is an error even under HTTP 200. An
  // `errorCode` that is not an integer, such as a text, does not count and falls through to the
  // data test.
  if (const auto code = o.find("errorCode"); code != o.end() && code->is_number_integer()) {
    BackendError e;
    e.httpCode = static_cast<int>(status);
    e.httpStatus = JsonFields::Text(o, "status");
    e.code = code->get<int>();
    e.name = JsonFields::Text(o, "error");
    // Keeps the name from being empty: code 1234 without an "error" text becomes "Error1234".
    if (e.name.empty()) e.name = fmt::format("Error{}", e.code);
    // It is shown and logged: a server's message gets no more room than any answer's text.
    e.message = AnswerExcerpt::Of(JsonFields::Text(o, "errorMessage"));
    e.apiEndpoint = apiEndpoint;
    ReadDetails(o, e);
    return e;
  }
  const auto data = o.find("data");
  // Exactly 200 is required; 201 with a data object is still an error. The data is copied out,
  // since the parsed document ends with this method.
  if (status == 200 && data != o.end() && data->is_object()) return *data;
  return ClientError(
      apiEndpoint, response, BackendErrorCode::JsonParseError, "JsonParseError",
      fmt::format("The backend's answer (HTTP {}) has neither data nor an error", status));
}

}  // namespace lm
