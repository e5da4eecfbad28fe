#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "localbackend/LocalAccounts.h"
#include "localbackend/Reply.h"
#include "localbackend/TransferService.h"

namespace lm::localbackend {

// The emulated hosted services behind the local server: the game backend's client API (log-ins
// by custom id, device ids, email, Apple and Google, links with their force-link rules,
// account-recovery email, title data, entity objects), the transfer service's cloud functions,
// the analytics sink, and the development sign-in identities that the desktop build's Apple
// and Google providers ask for. Every call is serialised, since the server answers from many
// threads. The set-up and inspection operations are for tests and scenarios.
class LocalBackend {
 public:
  struct Options {
    std::string titleId = "LM0CAL";
    // Part of every ticket, token, auth code and function key (tests look for it in logs).
    std::string secretMarker;
  };
  using Header = std::function<std::string(const char* name)>;

  explicit LocalBackend(Options options);

  // A call of the backend's API ("/Client/LoginWithCustomID", "/Object/GetObjects", ...), of
  // the analytics sink ("/Analytics/Events") or of a development identity ("/Dev/...").
  Reply Api(const std::string& path, const std::string& body, const Header& header);
  Reply Function(const std::string& name, const std::map<std::string, std::string>& query);

  const std::string& titleId() const { return options_.titleId; }
  std::string FunctionUrl(const std::string& base, const std::string& function);
  std::string FunctionKey(const std::string& function);

  // Set-up.
  std::string CreateAccount(const std::map<std::string, std::string>& identities,
                            const std::string& email = {}, const std::string& password = {});
  void SetTitleData(const std::string& key, const std::string& value);
  void RemoveTitleData(const std::string& key);
  void AddTransferRecord(const std::string& exchangeId, const std::string& playerId,
                         std::vector<LinkedAccount> linkedAccounts);
  void SetEntityObject(const std::string& playFabId, const std::string& name, const Json& data);
  std::string IssueAppleToken(const std::string& appleUserId);
  std::string IssueGoogleAuthCode(const std::string& googlePlayerId);
  // Who the development providers sign in as. Credential states: 0 revoked, 1 authorized,
  // 2 not found, 3 transferred.
  void SetDevAppleUser(const std::string& userId, int credentialState);
  void SetDevGooglePlayer(const std::string& playerId);
  std::string DevAppleUser();

  // Inspection.
  std::string AccountWith(const std::string& provider, const std::string& id);
  std::map<std::string, std::string> Identities(const std::string& playFabId);
  std::optional<Json> EntityObject(const std::string& playFabId, const std::string& name);
  std::set<std::string> Tags(const std::string& playFabId);
  std::vector<Json> AnalyticsEvents();
  int Calls(const std::string& path);
  std::vector<std::string> RecoveryEmails();

 private:
  using Handler = Reply (LocalBackend::*)(const Json& request, const Header& header);
  Reply LoginWithCustomID(const Json& r, const Header& h);
  Reply LoginWithAndroidDeviceID(const Json& r, const Header& h);
  Reply LoginWithIOSDeviceID(const Json& r, const Header& h);
  Reply LoginWithEmailAddress(const Json& r, const Header& h);
  Reply LoginWithApple(const Json& r, const Header& h);
  Reply LoginWithGooglePlayGamesServices(const Json& r, const Header& h);
  Reply LinkApple(const Json& r, const Header& h);
  Reply LinkGooglePlayGamesServicesAccount(const Json& r, const Header& h);
  Reply SendAccountRecoveryEmail(const Json& r, const Header& h);
  Reply GetTitleData(const Json& r, const Header& h);
  Reply GetObjects(const Json& r, const Header& h);
  Reply SetObjects(const Json& r, const Header& h);
  Reply WriteEvents(const Json& r, const Header& h);
  Reply DevAppleSignIn(const Json& r, const Header& h);
  Reply DevAppleCredentialState(const Json& r, const Header& h);
  Reply DevGoogleSignIn(const Json& r, const Header& h);
  Reply DevGoogleServerAuthCode(const Json& r, const Header& h);

  // The shared steps of the log-ins: the title check, the account of the identity (made when
  // asked to), the session.
  std::optional<Reply> CheckTitle(const Json& r) const;
  Reply SignInWith(const Json& r, const std::string& provider, const std::string& id);
  Reply SessionReply(const Account& account, bool created);
  // Links an identity to the signed-in player under the force-link rules.
  Reply LinkIdentity(const Json& r, const Header& h, const std::string& provider,
                     const std::string& id);
  Account* Signedin(const Header& h);
  Account* EntityOf(const Json& r, const Header& h);

  static const std::map<std::string, Handler>& Handlers();

  Options options_;
  std::mutex mutex_;
  LocalAccounts accounts_;
  TransferService transfers_;
  std::map<std::string, std::string> titleData_;
  std::vector<Json> analyticsEvents_;
  std::vector<std::string> recoveryEmails_;
  std::map<std::string, int> calls_;
  std::string devAppleUser_;
  int devAppleState_ = 1;
  std::string devGooglePlayer_;
};

}  // namespace lm::localbackend
