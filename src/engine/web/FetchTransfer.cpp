#include "engine/web/FetchTransfer.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstring>

#include <fmt/format.h>

// Node, where the tests run, has no XMLHttpRequest, which the page's fetch is made of.
// clang-format off
EM_JS(int, lm_page_can_fetch, (), { return typeof XMLHttpRequest != 'undefined' ? 1 : 0; });
// clang-format on

namespace lm {

FetchTransfer::FetchTransfer(const WebRequest& request)
    : method_(request.method == WebRequest::Method::Post ? "POST" : "GET"),
      url_(request.url),
      body_(request.method == WebRequest::Method::Post ? request.body : std::string()),
      timeoutMs_(static_cast<unsigned long>(
          std::ceil((request.timeoutSeconds > 0.0 ? request.timeoutSeconds
                                                  : WebRequest::kDefaultTimeoutSeconds) *
                    1000.0))) {
  for (const auto& [name, value] : request.headers) {
    headers_.push_back(name);
    headers_.push_back(value);
  }
}

void FetchTransfer::Begin() {
  // Only absolute addresses: a bare path would go to the page's own server.
  const size_t colon = url_.find("://");
  const std::string scheme = colon == std::string::npos ? std::string() : url_.substr(0, colon);
  if (scheme != "http" && scheme != "https") {
    Refuse(scheme.empty() ? std::string("Not a web address: no http or https in front")
                          : fmt::format("Unsupported protocol: {}", scheme));
    return;
  }
  if (lm_page_can_fetch() == 0) {
    Refuse("This environment has no web requests");
    return;
  }
  std::vector<const char*> headers;
  for (const std::string& text : headers_)
    headers.push_back(text.c_str());
  headers.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strncpy(attr.requestMethod, method_.c_str(), sizeof(attr.requestMethod) - 1);
  // In memory only: nothing of an answer is kept in the page's storage.
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
  attr.timeoutMSecs = timeoutMs_;
  attr.requestHeaders = headers.data();
  if (!body_.empty()) {
    attr.requestData = body_.data();
    attr.requestDataSize = body_.size();
  }
  attr.userData = this;
  attr.onsuccess = OnAnswer;
  attr.onerror = OnAnswer;
  startedMs_ = emscripten_get_now();
  fetch_ = emscripten_fetch(&attr, url_.c_str());
}

void FetchTransfer::Release(std::unique_ptr<FetchTransfer> transfer) {
  if (transfer->fetch_ == nullptr) return;
  transfer->released_ = true;
  transfer.release();  // OnAnswer deletes it
}

void FetchTransfer::OnAnswer(emscripten_fetch_t* fetch) {
  auto* transfer = static_cast<FetchTransfer*>(fetch->userData);
  transfer->Finish(*fetch);
  transfer->fetch_ = nullptr;
  emscripten_fetch_close(fetch);
  if (transfer->released_) delete transfer;
}

void FetchTransfer::Finish(const emscripten_fetch_t& fetch) {
  finished_ = true;
  response_.responseCode = fetch.status;
  if (fetch.status == 0) {
    // The page learns no more than that no answer came: a refused or unreachable server, an
    // address the page may not ask, or the time-out.
    const bool late = emscripten_get_now() - startedMs_ >= static_cast<double>(timeoutMs_) - 1.0;
    response_.failure = late ? WebFailure::TimedOut : WebFailure::NoAnswer;
    response_.error = late ? fmt::format("Timed out: no answer after {} ms", timeoutMs_)
                           : std::string("No answer: the server could not be reached");
    return;
  }
  if (fetch.numBytes > kMaxBodyBytes) {
    response_.failure = WebFailure::TooLarge;
    response_.error = fmt::format("The answer is larger than {} bytes", kMaxBodyBytes);
    return;
  }
  // The announced length, when the server gave one, says whether all of it came.
  if (fetch.totalBytes > 0 && fetch.numBytes < fetch.totalBytes) {
    response_.failure = WebFailure::Truncated;
    response_.error = fmt::format("The answer was cut off (truncated): {} of {} bytes",
                                  fetch.numBytes, fetch.totalBytes);
    return;
  }
  if (fetch.data != nullptr) response_.text.assign(fetch.data, fetch.numBytes);
  if (fetch.status >= 400) {
    const std::string reason(fetch.statusText, strnlen(fetch.statusText, sizeof fetch.statusText));
    response_.failure = WebFailure::HttpStatus;
    response_.error = reason.empty() ? fmt::format("HTTP {}", fetch.status)
                                     : fmt::format("HTTP {} {}", fetch.status, reason);
  }
}

void FetchTransfer::Refuse(std::string reason) {
  finished_ = true;
  response_.failure = WebFailure::NoAnswer;
  response_.error = std::move(reason);
}

}  // namespace lm
