#include "localbackend/LocalAccounts.h"

namespace lm::localbackend {

LocalAccounts::LocalAccounts(std::string secretMarker)
    : secretMarker_(std::move(secretMarker)), random_(std::random_device{}()) {}

std::string LocalAccounts::Secret(size_t length) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 2);
  std::string text = secretMarker_;
  while (text.size() < length)
    text += kAlphabet[pick(random_)];
  return text;
}

std::string LocalAccounts::HexId() {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::uniform_int_distribution<int> pick(0, 15);
  std::string id(16, '0');
  for (char& c : id)
    c = kHex[pick(random_)];
  return id;
}

Account& LocalAccounts::Create() {
  std::string id = HexId();
  while (accounts_.count(id) != 0)
    id = HexId();
  Account& account = accounts_[id];
  account.playFabId = id;
  account.entityId = HexId();
  return account;
}

Account* LocalAccounts::Find(const std::string& playFabId) {
  const auto it = accounts_.find(playFabId);
  return it == accounts_.end() ? nullptr : &it->second;
}

Account* LocalAccounts::FindByIdentity(const std::string& provider, const std::string& id) {
  const auto it = by_.find({provider, id});
  return it == by_.end() ? nullptr : Find(it->second);
}

Account* LocalAccounts::FindByEmail(const std::string& email) {
  for (auto& [id, account] : accounts_) {
    if (!email.empty() && account.email == email) return &account;
  }
  return nullptr;
}

void LocalAccounts::Link(Account& account, const std::string& provider, const std::string& id) {
  if (Account* holder = FindByIdentity(provider, id)) holder->identities.erase(provider);
  if (const auto old = account.identities.find(provider); old != account.identities.end())
    by_.erase({provider, old->second});
  account.identities[provider] = id;
  by_[{provider, id}] = account.playFabId;
}

std::string LocalAccounts::Holder(const std::string& provider, const std::string& id) const {
  const auto it = by_.find({provider, id});
  return it == by_.end() ? std::string() : it->second;
}

std::pair<std::string, std::string> LocalAccounts::SignIn(const Account& account) {
  std::string ticket = account.playFabId + "-" + Secret(40);
  std::string entityToken = Secret(64);
  tickets_[ticket] = account.playFabId;
  entityTokens_[entityToken] = account.playFabId;
  return {std::move(ticket), std::move(entityToken)};
}

Account* LocalAccounts::BySessionTicket(const std::string& ticket) {
  const auto it = tickets_.find(ticket);
  return it == tickets_.end() ? nullptr : Find(it->second);
}

Account* LocalAccounts::ByEntityToken(const std::string& token) {
  const auto it = entityTokens_.find(token);
  return it == entityTokens_.end() ? nullptr : Find(it->second);
}

std::string LocalAccounts::IssueAppleToken(const std::string& appleUserId) {
  std::string token = "eyJ" + Secret(120);
  appleTokens_[token] = appleUserId;
  return token;
}

std::optional<std::string> LocalAccounts::AppleUserOf(const std::string& token) const {
  const auto it = appleTokens_.find(token);
  if (it == appleTokens_.end()) return std::nullopt;
  return it->second;
}

std::string LocalAccounts::IssueGoogleAuthCode(const std::string& googlePlayerId) {
  std::string code = "4/" + Secret(70);
  googleCodes_[code] = googlePlayerId;
  return code;
}

std::optional<std::string> LocalAccounts::RedeemGoogleAuthCode(const std::string& code) {
  const auto it = googleCodes_.find(code);
  if (it == googleCodes_.end()) return std::nullopt;
  std::string player = it->second;
  googleCodes_.erase(it);
  return player;
}

}  // namespace lm::localbackend
