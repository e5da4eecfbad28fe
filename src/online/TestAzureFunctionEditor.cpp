#include "online/TestAzureFunctionEditor.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/net/WebOperation.h"
#include "online/AnswerExcerpt.h"
#include "online/AzureFunctionCaller.h"
#include "online/LinkedAccountsParser.h"
#include "online/OnlineServices.h"

namespace lm {

void TestAzureFunctionEditor::TEST() {
  Debug::Log(
      fmt::format("TestAzureFunctionEditor: exchangeId {} playerId {}", exchangeId, playerId));
  StartCoroutine(Lookup(exchangeId, playerId));
}

Routine TestAzureFunctionEditor::Lookup(std::string exchange, std::string player) {
  if (exchange.empty() || player.empty()) {
    Debug::LogError("ExchangeId or PlayerId is null or empty");
    co_return;
  }
  const OnlineSettings& settings = OnlineServices::Current().settings();
  const std::string url =
      fmt::format("{}&ExchangeId={}&PlayerId={}", settings.lookupUrl,
                  WebRequest::EscapeQueryValue(exchange), WebRequest::EscapeQueryValue(player));
  Debug::Log(AzureFunctionCaller::WithoutKey(url));
  WebRequest request = WebRequest::Get(url);
  request.timeoutSeconds = settings.timeoutSeconds;
  const auto operation = WebOperation::Send(std::move(request));
  co_await operation;
  const WebResponse& r = operation->response();
  if (!r.succeeded()) {
    Debug::Log(r.transportFailed() ? r.error : AnswerExcerpt::Of(r.text));
    co_return;
  }
  Debug::Log("Response: " + LinkedAccountsParser::LoggableBody(r.text));
  const std::optional<LinkedAccounts> accounts = LinkedAccountsParser::ProcessJSONData(r.text);
  if (!accounts) {
    Debug::LogError("Invalid data format");
    co_return;
  }
  for (const auto& [platform, platformUserId] : accounts->entries()) {
    Debug::Log(platform);
    Debug::Log(LinkedAccounts::Masked(platform, platformUserId));
  }
}

}  // namespace lm
