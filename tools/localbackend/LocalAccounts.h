#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace lm::localbackend {

using Json = nlohmann::json;

// One player account of the emulated backend.
struct Account {
  std::string playFabId;
  std::string entityId;  // its title player entity
  // Sign-in identities by provider ("Custom", "AndroidDevice", "IOSDevice", "Apple",
  // "GooglePlayGames"), at most one of each.
  std::map<std::string, std::string> identities;
  std::string email;
  std::string password;
  std::set<std::string> tags;
  std::map<std::string, Json> objects;  // entity objects by name
  int profileVersion = 0;
};

// The accounts and sessions of the emulated backend, and the identity providers it trusts:
// Apple identity tokens and Google server auth codes that it issued itself. Not locked: its
// owner serialises the calls. Every ticket, token and code it makes contains `secretMarker`,
// so that tests can look for them in logs.
class LocalAccounts {
 public:
  explicit LocalAccounts(std::string secretMarker);

  Account& Create();
  Account* Find(const std::string& playFabId);
  Account* FindByIdentity(const std::string& provider, const std::string& id);
  Account* FindByEmail(const std::string& email);
  // Moves the identity to `account`, taking it from whichever account held it.
  void Link(Account& account, const std::string& provider, const std::string& id);
  std::string Holder(const std::string& provider, const std::string& id) const;

  // A new session: the ticket and the entity token of the account.
  std::pair<std::string, std::string> SignIn(const Account& account);
  Account* BySessionTicket(const std::string& ticket);
  Account* ByEntityToken(const std::string& token);

  std::string IssueAppleToken(const std::string& appleUserId);
  // The Apple user of a token this backend issued; none for any other text.
  std::optional<std::string> AppleUserOf(const std::string& token) const;
  std::string IssueGoogleAuthCode(const std::string& googlePlayerId);
  // The Google player of a code, which is used up by the asking.
  std::optional<std::string> RedeemGoogleAuthCode(const std::string& code);

  // A secret text of `length` characters: the marker and random letters and digits, at least 22
  // of them (130 bits) whatever the length.
  std::string Secret(size_t length);
  std::string HexId();

 private:
  std::string secretMarker_;
  std::map<std::string, Account> accounts_;                        // by backend id
  std::map<std::pair<std::string, std::string>, std::string> by_;  // identity -> backend id
  std::map<std::string, std::string> tickets_;                     // ticket -> backend id
  std::map<std::string, std::string> entityTokens_;                // token -> backend id
  std::map<std::string, std::string> appleTokens_;                 // token -> Apple user
  std::map<std::string, std::string> googleCodes_;                 // code -> Google player
};

}  // namespace lm::localbackend
