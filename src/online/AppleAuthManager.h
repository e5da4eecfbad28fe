#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lm {

// What a Sign in with Apple hands back: a credential of some kind, for a user.
struct AppleCredential {
  virtual ~AppleCredential() = default;
  std::string user;
};

// The Apple ID kind, with its identity token (bytes holding UTF-8 text).
struct AppleIDCredential : AppleCredential {
  std::vector<uint8_t> identityToken;
  std::string email;
  std::string fullName;
};

struct AppleError {
  int code = 0;
  std::string localizedFailureReason;
  std::string localizedDescription;
};

enum class CredentialState { Revoked = 0, Authorized = 1, NotFound = 2, Transferred = 3 };

// The Apple sign-in plugin as the sign-in uses it. Exactly one handler of each call runs, and
// only inside Update, which the screen calls once a frame; either handler may be handed none.
class AppleAuthManager {
 public:
  struct LoginArgs {
    bool fullName = true;
    bool email = true;
    std::string nonce;
    std::string state;
  };

  virtual ~AppleAuthManager() = default;
  virtual void LoginWithAppleId(const LoginArgs& args,
                                std::function<void(const AppleCredential* credential)> onSuccess,
                                std::function<void(const AppleError* error)> onError) = 0;
  virtual void GetCredentialState(const std::string& userId,
                                  std::function<void(CredentialState state)> onSuccess,
                                  std::function<void(const AppleError* error)> onError) = 0;
  virtual void Update() = 0;
};

}  // namespace lm
