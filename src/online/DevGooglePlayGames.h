#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/GooglePlayGamesPlatform.h"

namespace lm {

class WebOperation;

// The desktop build's stand-in for the Google Play Games plugin: the sign-in and the server
// auth code come from the local backend's development identity.
class DevGooglePlayGames : public GooglePlayGamesPlatform {
 public:
  DevGooglePlayGames(std::string backendUrl, double timeoutSeconds);
  ~DevGooglePlayGames() override;

  void Activate() override {}
  void ManuallyAuthenticate(std::function<void(SignInStatus status)> callback) override;
  void RequestServerSideAccess(
      bool forceRefreshToken,
      std::function<void(const std::string& serverAuthCode)> callback) override;

 private:
  void Ask(const std::string& path, std::function<void(const std::string* body)> onAnswer);

  std::string backendUrl_;
  double timeoutSeconds_;
  std::vector<std::shared_ptr<WebOperation>> calls_;
};

}  // namespace lm
