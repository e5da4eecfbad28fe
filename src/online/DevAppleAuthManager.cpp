#include "online/DevAppleAuthManager.h"

#include <utility>

#include "engine/net/WebOperation.h"
#include "online/JsonFields.h"

namespace lm {
namespace {

// The plugin's "unknown" error: the development identity could not be had.
AppleError Unknown(const std::string& reason) {
  return {1000, "The development sign-in did not answer", reason};
}

}  // namespace

DevAppleAuthManager::DevAppleAuthManager(std::string backendUrl, double timeoutSeconds)
    : backendUrl_(std::move(backendUrl)), timeoutSeconds_(timeoutSeconds) {}

DevAppleAuthManager::~DevAppleAuthManager() = default;

void DevAppleAuthManager::Ask(const std::string& path, const std::string& body,
                              std::function<void(const std::string& body)> onAnswer,
                              std::function<void(const AppleError* error)> onError) {
  WebRequest request = WebRequest::Post(backendUrl_ + path, body, "application/json");
  request.timeoutSeconds = timeoutSeconds_;
  calls_.push_back(
      {WebOperation::Send(std::move(request)), std::move(onAnswer), std::move(onError)});
}

void DevAppleAuthManager::LoginWithAppleId(
    const LoginArgs&, std::function<void(const AppleCredential* credential)> onSuccess,
    std::function<void(const AppleError* error)> onError) {
  Ask(
      "/Dev/AppleSignIn", "{}",
      [onSuccess, onError](const std::string& body) {
        const Json data = JsonFields::Data(body);
        const std::string token = JsonFields::Text(data, "IdentityToken");
        AppleIDCredential credential;
        credential.user = JsonFields::Text(data, "UserId");
        credential.identityToken.assign(token.begin(), token.end());
        credential.email = JsonFields::Text(data, "Email");
        credential.fullName = JsonFields::Text(data, "FullName");
        if (credential.user.empty()) {
          const AppleError e = Unknown("The answer holds no Apple user");
          if (onError) onError(&e);
        } else if (onSuccess) {
          onSuccess(&credential);
        }
      },
      onError);
}

void DevAppleAuthManager::GetCredentialState(const std::string& userId,
                                             std::function<void(CredentialState state)> onSuccess,
                                             std::function<void(const AppleError* error)> onError) {
  Ask(
      "/Dev/AppleCredentialState", Json{{"UserId", userId}}.dump(),
      [onSuccess, onError](const std::string& body) {
        const int state = JsonFields::Int(JsonFields::Data(body), "State", -1);
        if (state < 0 || state > 3) {
          const AppleError e = Unknown("The answer holds no credential state");
          if (onError) onError(&e);
        } else if (onSuccess) {
          onSuccess(static_cast<CredentialState>(state));
        }
      },
      onError);
}

void DevAppleAuthManager::Update() {
  // Handlers may ask again; their calls wait for a later frame.
  std::vector<Call> done;
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (it->operation->keepWaiting()) {
      ++it;
      continue;
    }
    done.push_back(std::move(*it));
    it = calls_.erase(it);
  }
  for (const Call& call : done) {
    const WebResponse& r = call.operation->response();
    if (r.succeeded()) {
      call.onAnswer(r.text);
    } else if (call.onError) {
      const AppleError e = Unknown(r.error);
      call.onError(&e);
    }
  }
}

}  // namespace lm
