#pragma once

#include <optional>
#include <string>

#include "online/LinkedAccounts.h"

namespace lm {

// Reads the transfer service's lookup answer: the text "PlayerId matches" is an empty map;
// otherwise a JSON object whose "linkedAccounts" array holds objects with "Platform" and
// "PlatformUserId" (and, only logged, "TransferId" and "ExchangeId"). Every unusable answer
// (empty, not JSON, no such array, an element that is no object or lacks either member) is
// logged as an error and gives none, so the caller can report it.
class LinkedAccountsParser {
 public:
  static std::optional<LinkedAccounts> ProcessJSONData(const std::string& jsonData);
  // The body as it may be logged: the device identifiers of a lookup answer masked, and no more
  // than an excerpt (online/AnswerExcerpt.h) of it.
  static std::string LoggableBody(const std::string& body);
};

}  // namespace lm
