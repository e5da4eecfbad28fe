#include "localbackend/Reply.h"

namespace lm::localbackend {
namespace {

const char* StatusName(int http) {
  switch (http) {
    case 200:
      return "OK";
    case 400:
      return "BadRequest";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "NotFound";
    case 500:
      return "InternalServerError";
    case 503:
      return "ServiceUnavailable";
    default:
      return "Error";
  }
}

}  // namespace

Reply Reply::Data(const nlohmann::json& data) {
  return {200, "application/json",
          nlohmann::json{{"code", 200}, {"status", "OK"}, {"data", data}}.dump()};
}

Reply Reply::Error(int http, const std::string& name, int code, const std::string& message,
                   const nlohmann::json& details) {
  nlohmann::json body{{"code", http},
                      {"status", StatusName(http)},
                      {"error", name},
                      {"errorCode", code},
                      {"errorMessage", message}};
  if (!details.is_null()) body["errorDetails"] = details;
  return {http, "application/json", body.dump()};
}

Reply Reply::Text(int status, std::string text) {
  return {status, "text/plain", std::move(text)};
}

}  // namespace lm::localbackend
