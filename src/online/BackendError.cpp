#include "online/BackendError.h"

#include <fmt/format.h>

namespace lm {

std::string BackendError::DetailsText() const {
  std::string text;
  for (const auto& [field, messages] : details) {
    if (!text.empty()) text += "; ";
    text += fmt::format("{}: {}", field, fmt::join(messages, ", "));
  }
  return text;
}

std::string BackendError::GenerateErrorReport() const {
  std::string report = apiEndpoint.empty() ? message : fmt::format("{}: {}", apiEndpoint, message);
  if (!details.empty()) report += fmt::format(" ({})", DetailsText());
  return report;
}

bool BackendError::IsBackendAnswer() const {
  return httpCode != 0 && code != BackendErrorCode::ConnectionError &&
         code != BackendErrorCode::JsonParseError && code != BackendErrorCode::UnknownError &&
         httpCode < 500;
}

}  // namespace lm
