#pragma once

namespace lm {

// The platform's side of one request in flight (libcurl's transfer natively, the browser's fetch
// in a page); only the web system knows which, and its operation keeps it alive.
struct WebTransfer {
  WebTransfer() = default;
  virtual ~WebTransfer() = default;
  WebTransfer(const WebTransfer&) = delete;
  WebTransfer& operator=(const WebTransfer&) = delete;
};

}  // namespace lm
