/*
 * Keeps accounts, their sign-in identities and the secrets handed out for them, all in memory. An
 * identity is recorded twice, in its account and in the index by_, and Link is where both are
 * changed together. Tickets, tokens and codes are opaque: each means only what its map says, and
 * those maps store ids that lead back to an account through Find. Accounts are never removed, so
 * references to them stay valid as others are added.
 */
#include "localbackend/LocalAccounts.h"

#include <algorithm>
#include <array>

#include "localbackend/SecureRandom.h"

namespace lm::localbackend {
namespace {

// 22 of 62 letters and digits carry 130 bits.
constexpr size_t kMinSecretLetters = 22;

}  // namespace

LocalAccounts::LocalAccounts(std::string secretMarker) : secretMarker_(std::move(secretMarker)) {}

std::string LocalAccounts::Secret(size_t length) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string text = secretMarker_;
  // With a marker of 10 characters, a length of 40 gives 30 letters, and a length of 25 gives 22
  // rather than 15. The inner min keeps the unsigned subtraction from wrapping when the marker is
  // longer than the length.
  const size_t letters = std::max(length - std::min(length, text.size()), kMinSecretLetters);
  while (text.size() < secretMarker_.size() + letters) {
    std::array<unsigned char, 64> bytes{};
    SecureRandom::Fill(bytes.data(), bytes.size());
    for (const unsigned char byte : bytes) {
      // Six bits a byte, and the two values past the alphabet dropped, so every letter is as
      // likely as any other.
      const unsigned pick = byte & 63u;
      // `sizeof` counts the closing null, hence the minus one. Dropped values are why the outer
      // loop may need another buffer.
      if (pick < sizeof kAlphabet - 1 && text.size() < secretMarker_.size() + letters)
        text += kAlphabet[pick];
    }
  }
  return text;
}

// Eight random bytes as 16 upper-case digits, without the marker: an id is not a secret.
std::string LocalAccounts::HexId() {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::array<unsigned char, 8> bytes{};
  SecureRandom::Fill(bytes.data(), bytes.size());
  std::string id;
  for (const unsigned char byte : bytes) {
    id += kHex[byte >> 4];
    id += kHex[byte & 15];
  }
  return id;
}

Account& LocalAccounts::Create() {
  std::string id = HexId();
  // A repeated id would hand out an existing account as a new one.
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
    // Accounts made without an address have an empty one, which must not match an empty search.
    if (!email.empty() && account.email == email) return &account;
  }
  return nullptr;
}

void LocalAccounts::Link(Account& account, const std::string& provider, const std::string& id) {
  // If the holder is `account` itself, its entry goes here and comes back below. The holder's
  // index entry needs no erasing, since the last line overwrites it.
  if (Account* holder = FindByIdentity(provider, id)) holder->identities.erase(provider);
  // Drops the index entry of the identity being replaced. If B has "y" and is given "x", a search
  // for "y" must no longer find B.
  if (const auto old = account.identities.find(provider); old != account.identities.end())
    by_.erase({provider, old->second});
  account.identities[provider] = id;
  by_[{provider, id}] = account.playFabId;
}

std::string LocalAccounts::Holder(const std::string& provider, const std::string& id) const {
  const auto it = by_.find({provider, id});
  return it == by_.end() ? std::string() : it->second;
}

// Earlier sessions of the account stay valid, as nothing is removed from either map.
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
  // The token can be presented any number of times, unlike a Google code.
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
  // Copied out first, because erasing the entry destroys the text.
  std::string player = it->second;
  googleCodes_.erase(it);
  return player;
}

}  // namespace lm::localbackend
