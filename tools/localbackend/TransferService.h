#pragma once

#include <map>
#include <string>
#include <vector>

#include "localbackend/LocalAccounts.h"
#include "localbackend/Reply.h"

namespace lm::localbackend {

// One linked account of a transfer record: a sign-in provider and the id with it.
struct LinkedAccount {
  std::string platform;
  std::string platformUserId;
};

// The account-transfer service's three cloud functions over the emulated backend's accounts:
// the lookup of what an exchanged Apple user id was linked with before the transfer, and adding
// and removing player tags. Each function has an access key of its own, passed as the `code`
// query; a missing or wrong key is answered 401. Not locked: its owner serialises the calls.
class TransferService {
 public:
  static constexpr const char* kLookup = "ReadJSONFromStorage";
  static constexpr const char* kAddTag = "AddPlayerTag";
  static constexpr const char* kRemoveTag = "RemovePlayerTag";

  explicit TransferService(LocalAccounts& accounts);

  // The stored lookup answer for an exchanged Apple user id: the pre-transfer account and
  // what it was linked with then.
  void AddRecord(const std::string& exchangeId, const std::string& playerId,
                 std::vector<LinkedAccount> linkedAccounts);
  const std::string& Key(const std::string& function) const;
  // The function's complete address under `base` ("http://127.0.0.1:8123"), key included.
  std::string Url(const std::string& base, const std::string& function) const;

  Reply Call(const std::string& function, const std::map<std::string, std::string>& query);

 private:
  struct Record {
    std::string playerId;
    std::string transferId;
    std::vector<LinkedAccount> linkedAccounts;
  };
  Reply Lookup(const std::string& exchangeId, const std::string& playerId) const;
  Reply Tag(const std::string& function, const std::string& playFabId, const std::string& tag);

  LocalAccounts& accounts_;
  std::map<std::string, std::string> keys_;
  std::map<std::string, Record> records_;  // by exchange id
};

}  // namespace lm::localbackend
