#include "localbackend/TransferService.h"

#include "localbackend/HttpRouter.h"

namespace lm::localbackend {
namespace {

std::string Query(const std::map<std::string, std::string>& query, const char* name) {
  const auto it = query.find(name);
  return it == query.end() ? std::string() : it->second;
}

}  // namespace

TransferService::TransferService(LocalAccounts& accounts) : accounts_(accounts) {
  // Keys of the hosted service's form: 54 letters, digits or dashes, then "==".
  for (const char* function : {kLookup, kAddTag, kRemoveTag})
    keys_[function] = accounts_.Secret(54) + "==";
}

void TransferService::AddRecord(const std::string& exchangeId, const std::string& playerId,
                                std::vector<LinkedAccount> linkedAccounts) {
  records_[exchangeId] = {playerId, accounts_.HexId(), std::move(linkedAccounts)};
}

const std::string& TransferService::Key(const std::string& function) const {
  return keys_.at(function);
}

std::string TransferService::Url(const std::string& base, const std::string& function) const {
  return base + "/api/" + function + "?code=" + EscapeQueryValue(Key(function));
}

Reply TransferService::Call(const std::string& function,
                            const std::map<std::string, std::string>& query) {
  const auto key = keys_.find(function);
  if (key == keys_.end()) return Reply::Text(404, "");
  if (Query(query, "code") != key->second) return Reply::Text(401, "");
  if (function == kLookup) return Lookup(Query(query, "ExchangeId"), Query(query, "PlayerId"));
  return Tag(function, Query(query, "PlayFabId"), Query(query, "TagName"));
}

Reply TransferService::Lookup(const std::string& exchangeId, const std::string& playerId) const {
  if (exchangeId.empty() || playerId.empty())
    return Reply::Text(400, "Please pass ExchangeId and PlayerId on the query string");
  const auto it = records_.find(exchangeId);
  if (it == records_.end()) return Reply::Text(404, "ExchangeId_Not_Found");
  const Record& record = it->second;
  if (record.playerId == playerId) return Reply::Text(200, "PlayerId matches");
  if (accounts_.Find(record.playerId) == nullptr) return Reply::Text(404, "Account_Not_Found");
  if (record.linkedAccounts.empty()) return Reply::Text(404, "Linked_Accounts_Not_Found");
  nlohmann::json linked = nlohmann::json::array();
  for (const LinkedAccount& a : record.linkedAccounts) {
    linked.push_back({{"Platform", a.platform},
                      {"PlatformUserId", a.platformUserId},
                      {"TransferId", record.transferId},
                      {"ExchangeId", exchangeId}});
  }
  return {200, "application/json", nlohmann::json{{"linkedAccounts", linked}}.dump()};
}

Reply TransferService::Tag(const std::string& function, const std::string& playFabId,
                           const std::string& tag) {
  if (playFabId.empty() || tag.empty())
    return Reply::Text(400, "Please pass PlayFabId and TagName on the query string");
  Account* account = accounts_.Find(playFabId);
  if (account == nullptr) return Reply::Text(404, "Player_Not_Found");
  if (function == kAddTag) {
    account->tags.insert(tag);
    return Reply::Text(200, "Tag " + tag + " added to " + playFabId);
  }
  account->tags.erase(tag);
  return Reply::Text(200, "Tag " + tag + " removed from " + playFabId);
}

}  // namespace lm::localbackend
