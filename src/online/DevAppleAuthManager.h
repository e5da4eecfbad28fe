#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/AppleAuthManager.h"

namespace lm {

class WebOperation;

// The desktop build's stand-in for the Apple sign-in plugin (there is no Apple SDK on a desktop):
// it asks the local backend's development identity for the Apple user, its identity token and
// its credential state, and hands the answers out in Update, as the plugin does.
class DevAppleAuthManager : public AppleAuthManager {
 public:
  DevAppleAuthManager(std::string backendUrl, double timeoutSeconds);
  ~DevAppleAuthManager() override;

  void LoginWithAppleId(const LoginArgs& args,
                        std::function<void(const AppleCredential* credential)> onSuccess,
                        std::function<void(const AppleError* error)> onError) override;
  void GetCredentialState(const std::string& userId,
                          std::function<void(CredentialState state)> onSuccess,
                          std::function<void(const AppleError* error)> onError) override;
  void Update() override;

 private:
  struct Call {
    std::shared_ptr<WebOperation> operation;
    std::function<void(const std::string& body)> onAnswer;
    std::function<void(const AppleError* error)> onError;
  };
  void Ask(const std::string& path, const std::string& body,
           std::function<void(const std::string& body)> onAnswer,
           std::function<void(const AppleError* error)> onError);

  std::string backendUrl_;
  double timeoutSeconds_;
  std::vector<Call> calls_;
};

}  // namespace lm
