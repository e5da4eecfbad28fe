#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/net/WebTransfer.h"

namespace lm {

// What a server inside the process answers: the status, the headers and the body.
struct InMemoryAnswer {
  long status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

// A server inside the process, standing in for a host: it answers the request it is given.
using InMemoryHandler = std::function<InMemoryAnswer(const WebRequest& request)>;

// One request to a server inside the process: no socket and no thread, so it works the same in
// a page. The web system runs it at the start of a frame after it was sent, and it reports the
// answer as a network transfer would: an error status, an answer shorter than its
// Content-Length, one past the size limit and one later than the time-out all fail alike.
struct InMemoryTransfer : WebTransfer {
  // The largest body kept, as for the platforms' transfers.
  static constexpr size_t kMaxBodyBytes = 8u << 20;

  explicit InMemoryTransfer(WebRequest request) : request_(std::move(request)) {}

  const WebRequest& request() const { return request_; }
  // Asks `handler` (none: the server has gone) and gives what came back.
  WebResponse Run(const InMemoryHandler* handler) const;

 private:
  WebRequest request_;
};

}  // namespace lm
