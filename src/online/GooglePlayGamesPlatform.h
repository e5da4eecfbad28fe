#pragma once

#include <functional>
#include <string>

namespace lm {

enum class SignInStatus { Success = 0, InternalError = 1, Canceled = 2 };

inline const char* SignInStatusName(SignInStatus status) {
  switch (status) {
    case SignInStatus::Success:
      return "Success";
    case SignInStatus::InternalError:
      return "InternalError";
    case SignInStatus::Canceled:
      return "Canceled";
  }
  return "Unknown";
}

// The Google Play Games plugin as the sign-in uses it: activation as the device's games
// platform, a manual sign-in, and server-side access (a one-time code the backend exchanges).
// Handlers are called on the main thread, each once.
class GooglePlayGamesPlatform {
 public:
  virtual ~GooglePlayGamesPlatform() = default;
  virtual void Activate() = 0;
  virtual void ManuallyAuthenticate(std::function<void(SignInStatus status)> callback) = 0;
  virtual void RequestServerSideAccess(
      bool forceRefreshToken, std::function<void(const std::string& serverAuthCode)> callback) = 0;
};

}  // namespace lm
