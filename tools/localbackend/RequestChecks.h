#pragma once

#include <string>

#include "localbackend/HttpRouter.h"

namespace lm::localbackend {

// The checks every request of the local backend passes before its route runs, so that a web
// page elsewhere, a name that resolves to this machine or an oversized request gets no further.
struct RequestChecks {
  // The longest path taken: the routes' patterns are matched by recursion over its letters, and
  // no route's path comes near it.
  static constexpr size_t kMaxPathBytes = 1024;

  bool development = true;  // the /Dev/ routes are there
  std::string host;         // a name besides the loopback ones that requests may be addressed to

  // Answers a request that fails a check and returns true; false when it passes.
  bool Refuse(const HttpRequest& request, HttpResponse& response) const;

  // A page served from this machine ("http://127.0.0.1", "http://localhost" or "http://[::1]",
  // any port).
  static bool IsLoopbackOrigin(const std::string& origin);
  // A Host header naming a loopback address, `host` or the in-memory address, any port.
  bool IsOwnHost(const std::string& hostHeader) const;
};

}  // namespace lm::localbackend
