#include "online/LinkedAccountsParser.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "online/AnswerExcerpt.h"

namespace lm {
namespace {

// A member as text: a string's characters, a number's decimal text; null or missing: empty.
std::string MemberText(const Json& element, const char* member) {
  const auto it = element.find(member);
  if (it == element.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  return it->dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::optional<LinkedAccounts> LinkedAccountsParser::ProcessJSONData(const std::string& jsonData) {
  Debug::Log("received jsonData string: " + LoggableBody(jsonData));
  if (jsonData.empty()) {
    Debug::LogError("Received empty or null JSON data.");
    return std::nullopt;
  }
  if (jsonData == "PlayerId matches") return LinkedAccounts();
  const std::optional<Json> json = JsonReader::Parse(jsonData);
  if (!json || !json->is_object()) {
    Debug::LogError("The lookup's answer is not a JSON object.");
    return std::nullopt;
  }
  const auto list = json->find("linkedAccounts");
  if (list == json->end() || !list->is_array()) {
    Debug::LogError("LinkedAccounts is null or not found.");
    return std::nullopt;
  }
  LinkedAccounts accounts;
  for (const Json& element : *list) {
    if (!element.is_object()) {
      Debug::LogError("An entry of linkedAccounts is not a JSON object.");
      return std::nullopt;
    }
    const std::string platform = MemberText(element, "Platform");
    const std::string platformUserId = MemberText(element, "PlatformUserId");
    if (platform.empty() || platformUserId.empty()) {
      Debug::LogError("Invalid platform or platformUserId in JSON.");
      return std::nullopt;
    }
    accounts.Set(platform, platformUserId);
    Debug::Log(fmt::format("Platform: {}, PlatformUserId: {}", platform,
                           LinkedAccounts::Masked(platform, platformUserId)));
    Debug::Log(fmt::format("TransferId: {}, ExchangeId: {}", MemberText(element, "TransferId"),
                           MemberText(element, "ExchangeId")));
  }
  return accounts;
}

std::string LinkedAccountsParser::LoggableBody(const std::string& body) {
  std::optional<Json> json = JsonReader::Parse(body);
  if (!json || !json->is_object()) return AnswerExcerpt::Of(body);
  const auto list = json->find("linkedAccounts");
  if (list == json->end() || !list->is_array()) return AnswerExcerpt::Of(body);
  for (Json& element : *list) {
    if (!element.is_object()) continue;
    const std::string platform = MemberText(element, "Platform");
    if (element.contains("PlatformUserId"))
      element["PlatformUserId"] =
          LinkedAccounts::Masked(platform, MemberText(element, "PlatformUserId"));
  }
  return AnswerExcerpt::Of(json->dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace lm
