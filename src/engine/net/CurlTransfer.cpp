#include "engine/net/CurlTransfer.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include <fmt/format.h>

namespace lm {
namespace {

// Loopback never goes through a proxy, whatever the environment says about others.
std::string NoProxyList() {
  std::string list = "localhost,127.0.0.1,::1";
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    if (const char* more = std::getenv(name); more != nullptr && *more != '\0') {
      list += ",";
      list += more;
      break;
    }
  }
  return list;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<CurlTransfer*>(user);
  const size_t bytes = size * count;
  if (t.received.size() + bytes > CurlTransfer::kMaxBodyBytes) {
    t.tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  t.received.append(data, bytes);
  return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<CurlTransfer*>(user);
  const std::string_view line(data, size * count);
  // After an interim answer (100 Continue) the final status line replaces it.
  if (line.substr(0, 5) == "HTTP/") {
    t.statusLine = std::string(line.substr(0, line.find_first_of("\r\n")));
  }
  return size * count;
}

// "Not Found" of "HTTP/1.1 404 Not Found"; empty when the line has none (HTTP/2).
std::string Reason(const std::string& statusLine) {
  const size_t code = statusLine.find(' ');
  if (code == std::string::npos) return {};
  const size_t reason = statusLine.find(' ', code + 1);
  return reason == std::string::npos ? std::string() : statusLine.substr(reason + 1);
}

// The ends of a transfer whose answer had begun to arrive but did not arrive whole.
bool IsCutOff(CURLcode result) {
  return result == CURLE_PARTIAL_FILE || result == CURLE_RECV_ERROR ||
         result == CURLE_GOT_NOTHING || result == CURLE_HTTP2 || result == CURLE_HTTP2_STREAM;
}

std::string WithoutQuery(std::string text, const std::string& query) {
  if (query.empty()) return text;
  for (size_t at = text.find(query); at != std::string::npos; at = text.find(query, at))
    text.replace(at, query.size(), "...");
  return text;
}

}  // namespace

CurlTransfer::CurlTransfer(const WebRequest& request) {
  easy = curl_easy_init();
  if (easy == nullptr) throw std::runtime_error("libcurl could not make a transfer");
  const size_t q = request.url.find('?');
  if (q != std::string::npos) query = request.url.substr(q + 1);
  const double seconds =
      request.timeoutSeconds > 0.0 ? request.timeoutSeconds : WebRequest::kDefaultTimeoutSeconds;
  const auto timeoutMs = static_cast<long>(std::ceil(seconds * 1000.0));

  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_NOPROXY, NoProxyList().c_str());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  if (request.method == WebRequest::Method::Post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
  }
  for (const auto& [name, value] : request.headers)
    headers = curl_slist_append(headers, fmt::format("{}: {}", name, value).c_str());
  // libcurl would otherwise send "Expect: 100-continue" for larger bodies and wait for it.
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
}

CurlTransfer::~CurlTransfer() {
  curl_easy_cleanup(easy);
  curl_slist_free_all(headers);
}

WebResponse CurlTransfer::Finish(CURLcode result) {
  WebResponse response;
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  response.responseCode = status;
  response.text = std::move(received);
  std::string detail;
  if (result != CURLE_OK) {
    detail = curl_easy_strerror(result);
    if (errorBuffer[0] != '\0') detail += fmt::format(": {}", errorBuffer);
  }
  if (tooLarge) {
    response.failure = WebFailure::TooLarge;
    response.error = fmt::format("The answer is larger than {} bytes", kMaxBodyBytes);
    response.text.clear();
  } else if (result == CURLE_OPERATION_TIMEDOUT) {
    response.failure = WebFailure::TimedOut;
    response.error = "Timed out: " + detail;
  } else if (result != CURLE_OK && status != 0 && IsCutOff(result)) {
    response.failure = WebFailure::Truncated;
    response.error = "The answer was cut off (truncated): " + detail;
  } else if (result != CURLE_OK) {
    response.failure = WebFailure::NoAnswer;
    response.error = detail;
  } else if (status >= 400) {
    const std::string reason = Reason(statusLine);
    response.failure = WebFailure::HttpStatus;
    response.error =
        reason.empty() ? fmt::format("HTTP {}", status) : fmt::format("HTTP {} {}", status, reason);
  }
  response.error = WithoutQuery(std::move(response.error), query);
  return response;
}

}  // namespace lm
