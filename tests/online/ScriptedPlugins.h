#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "online/AppleAuthManager.h"
#include "online/GooglePlayGamesPlatform.h"

namespace lm::test {

// A credential of a kind the sign-in does not take.
struct ApplePasswordCredential : AppleCredential {
  std::string password;
};

// The Apple plugin as a test scripts it: each log-in and state request takes the next scripted
// answer, which is handed out in the next Update, as the plugin does.
class ScriptedAppleAuthManager : public AppleAuthManager {
 public:
  struct Login {
    enum class Kind { AppleId, NoCredential, Password, Error, NoError } kind = Kind::AppleId;
    std::string user;
    std::string identityToken;
    AppleError error;

    static Login Of(Kind kind, std::string user = {}, std::string token = {},
                    AppleError error = {}) {
      return {kind, std::move(user), std::move(token), std::move(error)};
    }
  };
  struct State {
    bool fails = false;
    CredentialState state = CredentialState::Authorized;
  };

  std::deque<Login> logins;
  std::deque<State> states;
  int loginRequests = 0;
  std::vector<std::string> stateRequests;

  void LoginWithAppleId(const LoginArgs& args,
                        std::function<void(const AppleCredential*)> onSuccess,
                        std::function<void(const AppleError*)> onError) override {
    if (!args.fullName || !args.email || !args.nonce.empty() || !args.state.empty())
      throw std::logic_error("the sign-in asks for full name and email, without nonce or state");
    ++loginRequests;
    const Login login = logins.empty() ? Login::Of(Login::Kind::NoError) : logins.front();
    if (!logins.empty()) logins.pop_front();
    pending_.push_back([login, onSuccess, onError] { Deliver(login, onSuccess, onError); });
  }

  void GetCredentialState(const std::string& userId, std::function<void(CredentialState)> onSuccess,
                          std::function<void(const AppleError*)> onError) override {
    stateRequests.push_back(userId);
    const State s = states.empty() ? State{} : states.front();
    if (!states.empty()) states.pop_front();
    pending_.push_back([s, onSuccess, onError] {
      if (!s.fails) {
        onSuccess(s.state);
      } else if (onError) {
        const AppleError e{1001, "canceled", "The state could not be read"};
        onError(&e);
      }
    });
  }

  void Update() override {
    auto now = std::move(pending_);
    pending_.clear();
    for (const auto& deliver : now)
      deliver();
  }

 private:
  static void Deliver(const Login& login, const std::function<void(const AppleCredential*)>& ok,
                      const std::function<void(const AppleError*)>& failed) {
    using Kind = Login::Kind;
    if (login.kind == Kind::AppleId) {
      AppleIDCredential c;
      c.user = login.user;
      c.identityToken.assign(login.identityToken.begin(), login.identityToken.end());
      ok(&c);
    } else if (login.kind == Kind::Password) {
      ApplePasswordCredential c;
      c.user = login.user;
      ok(&c);
    } else if (login.kind == Kind::NoCredential) {
      ok(nullptr);
    } else {
      failed(login.kind == Kind::Error ? &login.error : nullptr);
    }
  }

  std::vector<std::function<void()>> pending_;
};

// The Google plugin as a test scripts it; its handlers run at once, on the main thread.
class ScriptedGooglePlayGames : public GooglePlayGamesPlatform {
 public:
  std::deque<SignInStatus> statuses;
  // Server auth codes handed out one per request.
  std::deque<std::string> codes;
  bool activateThrows = false;
  int activations = 0;
  std::vector<bool> forceRefreshes;

  void Activate() override {
    ++activations;
    if (activateThrows) throw std::runtime_error("Google Play Games is not installed");
  }
  void ManuallyAuthenticate(std::function<void(SignInStatus)> callback) override {
    const SignInStatus s = statuses.empty() ? SignInStatus::InternalError : statuses.front();
    if (!statuses.empty()) statuses.pop_front();
    callback(s);
  }
  void RequestServerSideAccess(bool forceRefreshToken,
                               std::function<void(const std::string&)> callback) override {
    forceRefreshes.push_back(forceRefreshToken);
    const std::string code = codes.empty() ? std::string() : codes.front();
    if (!codes.empty()) codes.pop_front();
    callback(code);
  }
};

}  // namespace lm::test
