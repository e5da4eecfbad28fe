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

// Why an exchange failed. An HTTP error status still brought a whole answer; the other kinds
// are failures of the transfer itself, whose body (if any came) must not be read.
enum class WebFailure {
  None,
  HttpStatus,  // the server answered with a status of 400 or more
  TimedOut,    // the time-out ended the exchange, whether or not a status had arrived
  Truncated,   // the connection ended before the announced answer was all there
  TooLarge,    // the answer was longer than the client keeps
  NoAnswer,    // refused, unreachable, not an address the platform may ask, and the like
};

// What came back. `responseCode` is the HTTP status, 0 when no answer arrived. `error` is empty
// when the exchange worked and the status is below 400; otherwise it says what failed, and for
// an HTTP error status it reads "HTTP <status> <reason>" (such as "HTTP 404 Not Found"), so the
// status is there in decimal. `failure` names the kind. `text` is the body that arrived (empty
// when none did, or when it was too large).
struct WebResponse {
  long responseCode = 0;
  WebFailure failure = WebFailure::None;
  std::string error;
  std::string text;

  bool succeeded() const { return error.empty(); }
  // The transfer itself failed: a status may have arrived, but the body is not the answer. An
  // error of no named kind counts as such, so that an unknown failure is never read as data.
  bool transportFailed() const { return !error.empty() && failure != WebFailure::HttpStatus; }
};

}  // namespace lm
