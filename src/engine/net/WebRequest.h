#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lm {

// One HTTP request as the game describes it: the method, the address, headers, a body and a
// time-out. Only http and https addresses are followed; certificates are always verified.
struct WebRequest {
  enum class Method { Get, Post };
  static constexpr double kDefaultTimeoutSeconds = 15.0;

  Method method = Method::Get;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // sent with POST
  // The longest the whole exchange may take. Values at or below zero take the default: no
  // request may wait for ever.
  double timeoutSeconds = kDefaultTimeoutSeconds;

  static WebRequest Get(std::string url);
  static WebRequest Post(std::string url, std::string body, const std::string& contentType);
  // `text` for a query value: letters, digits and "-._~" as they are, every other byte as %XX.
  static std::string EscapeQueryValue(std::string_view text);
};

// What came back. `responseCode` is the HTTP status, 0 when no answer arrived. `error` is empty
// when the exchange worked and the status is below 400; otherwise it says what failed, and for
// an HTTP error status it reads "HTTP <status> <reason>" (such as "HTTP 404 Not Found"), so the
// status is there in decimal. `text` is the body that arrived (empty when none did).
struct WebResponse {
  long responseCode = 0;
  std::string error;
  std::string text;

  bool succeeded() const { return error.empty(); }
};

}  // namespace lm
