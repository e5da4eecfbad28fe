#include "engine/net/InMemoryTransfer.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <exception>
#include <string_view>

#include <fmt/format.h>

namespace lm {
namespace {

// The reason phrase an HTTP server puts after the status, for the statuses servers send.
std::string_view Reason(long status) {
  switch (status) {
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 413:
      return "Payload Too Large";
    case 415:
      return "Unsupported Media Type";
    case 421:
      return "Misdirected Request";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    default:
      return {};
  }
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The length the answer announces; none when it announces none (or not a number).
bool AnnouncedLength(const InMemoryAnswer& answer, size_t& length) {
  for (const auto& [name, value] : answer.headers) {
    if (!SameName(name, "Content-Length")) continue;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    return error == std::errc() && end == value.data() + value.size();
  }
  return false;
}

}  // namespace

WebResponse InMemoryTransfer::Run(const InMemoryHandler* handler) const {
  WebResponse response;
  if (handler == nullptr || !*handler) {
    response.failure = WebFailure::NoAnswer;
    response.error = "No answer: the server could not be reached";
    return response;
  }
  const double seconds =
      request_.timeoutSeconds > 0.0 ? request_.timeoutSeconds : WebRequest::kDefaultTimeoutSeconds;
  const auto started = std::chrono::steady_clock::now();
  InMemoryAnswer answer;
  try {
    answer = (*handler)(request_);
  } catch (const std::exception& e) {
    response.failure = WebFailure::NoAnswer;
    response.error = fmt::format("No answer: the server failed ({})", e.what());
    return response;
  }
  // The server answers inside this call, so the time-out can only judge the answer once it is
  // in: one that took too long is dropped, as a network transfer would have given up on it.
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  if (took.count() > seconds) {
    response.failure = WebFailure::TimedOut;
    response.error = fmt::format("Timeout was reached after {} ms",
                                 static_cast<long>(std::ceil(seconds * 1000.0)));
    return response;
  }
  response.responseCode = answer.status;
  if (answer.body.size() > kMaxBodyBytes) {
    response.failure = WebFailure::TooLarge;
    response.error = fmt::format("The answer is larger than {} bytes", kMaxBodyBytes);
    return response;
  }
  size_t announced = 0;
  if (AnnouncedLength(answer, announced) && announced > answer.body.size()) {
    response.failure = WebFailure::Truncated;
    response.error = fmt::format("Transferred a partial file: {} of {} bytes arrived",
                                 answer.body.size(), announced);
    response.text = std::move(answer.body);
    return response;
  }
  response.text = std::move(answer.body);
  if (answer.status >= 400) {
    response.failure = WebFailure::HttpStatus;
    const std::string_view reason = Reason(answer.status);
    response.error = reason.empty() ? fmt::format("HTTP {}", answer.status)
                                    : fmt::format("HTTP {} {}", answer.status, reason);
  }
  return response;
}

}  // namespace lm
