#include "online/DevGooglePlayGames.h"

#include <utility>

#include "engine/net/WebOperation.h"
#include "online/JsonFields.h"

namespace lm {
namespace {

Json Data(const std::string* body) {
  return body == nullptr ? Json::object() : JsonFields::Data(*body);
}

}  // namespace

DevGooglePlayGames::DevGooglePlayGames(std::string backendUrl, double timeoutSeconds)
    : backendUrl_(std::move(backendUrl)), timeoutSeconds_(timeoutSeconds) {}

DevGooglePlayGames::~DevGooglePlayGames() = default;

// `onAnswer` gets the body, or none when the development identity did not answer.
void DevGooglePlayGames::Ask(const std::string& path,
                             std::function<void(const std::string* body)> onAnswer) {
  WebRequest request = WebRequest::Post(backendUrl_ + path, "{}", "application/json");
  request.timeoutSeconds = timeoutSeconds_;
  std::erase_if(calls_, [](const auto& op) { return !op->keepWaiting(); });
  calls_.push_back(WebOperation::Send(std::move(request),
                                      [onAnswer = std::move(onAnswer)](const WebResponse& r) {
                                        onAnswer(r.succeeded() ? &r.text : nullptr);
                                      }));
}

void DevGooglePlayGames::ManuallyAuthenticate(std::function<void(SignInStatus status)> callback) {
  Ask("/Dev/GoogleSignIn", [callback](const std::string* body) {
    const Json data = Data(body);
    const int status =
        JsonFields::Int(data, "Status", static_cast<int>(SignInStatus::InternalError));
    if (callback)
      callback(status >= 0 && status <= 2 ? static_cast<SignInStatus>(status)
                                          : SignInStatus::InternalError);
  });
}

void DevGooglePlayGames::RequestServerSideAccess(
    bool, std::function<void(const std::string& serverAuthCode)> callback) {
  Ask("/Dev/GoogleServerAuthCode", [callback](const std::string* body) {
    if (callback) callback(JsonFields::Text(Data(body), "ServerAuthCode"));
  });
}

}  // namespace lm
