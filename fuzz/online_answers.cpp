// Answers of the backend and of the transfer service's lookup, made of fuzzed bytes: reading
// them must never crash, every answer must end in exactly one of data or error, and the
// lookup's reading must give a map whose platforms and ids are never empty, or none.
// The first byte picks the HTTP status the body came with.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "engine/core/Debug.h"
#include "engine/net/WebRequest.h"
#include "online/BackendAnswer.h"
#include "online/BackendModels.h"
#include "online/LinkedAccountsParser.h"

namespace {

constexpr long kStatuses[] = {0, 200, 400, 401, 404, 500, 503, 302};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (lm::Debug::SetEcho(false), true);
  (void)quiet;
  if (size == 0) return 0;
  lm::WebResponse response;
  response.responseCode = kStatuses[data[0] % std::size(kStatuses)];
  response.text.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  if (response.responseCode == 0) response.error = "Couldn't connect to server";

  const lm::BackendAnswer::Outcome outcome = lm::BackendAnswer::Read("/Client/Fuzz", response);
  if (const auto* answer = std::get_if<lm::Json>(&outcome)) {
    if (!answer->is_object() || response.responseCode != 200) std::abort();
    if (const auto login = lm::BackendModels::ReadLoginResult(*answer)) {
      if (login->PlayFabId.empty() || login->SessionTicket.empty()) std::abort();
    }
    lm::BackendModels::ReadTitleData(*answer);
    lm::BackendModels::ReadObjects(*answer);
  } else {
    const auto& error = std::get<lm::BackendError>(outcome);
    if (error.name.empty()) std::abort();
    error.GenerateErrorReport();
  }

  if (const auto accounts = lm::LinkedAccountsParser::ProcessJSONData(response.text)) {
    for (const auto& [platform, id] : accounts->entries()) {
      if (platform.empty() || id.empty()) std::abort();
    }
  }
  lm::LinkedAccountsParser::LoggableBody(response.text);
  return 0;
}
