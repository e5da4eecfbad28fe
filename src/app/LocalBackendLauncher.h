#pragma once

#include <localbackend/LocalBackendServer.h>

#include <memory>

namespace lm {

struct OnlineSettings;
class WebRequestSystem;

// A build without a backend address signs in against a local backend of its own, inside the
// process: the backend listens on no port, the web system answers requests to its address from
// it in memory (natively and in a page alike), and the online settings point at it (backend,
// cloud functions with their keys, analytics sink). The environment variable
// LEDGEMAKER_LOCAL_BACKEND_SCENARIO ("fresh" or "transfer") chooses what it starts with.
class LocalBackendLauncher {
 public:
  static constexpr const char* kScenarioVariable = "LEDGEMAKER_LOCAL_BACKEND_SCENARIO";

  // None when the settings name a backend. `web` must go before the backend returned.
  static std::unique_ptr<localbackend::LocalBackendServer> StartIfNeeded(OnlineSettings& settings,
                                                                         WebRequestSystem& web);
  // Lets `web` answer the requests to `server`'s address from `server`, which must outlive it.
  static void ServeInMemory(localbackend::LocalBackendServer& server, WebRequestSystem& web);
  // Points `settings` at `server`: the backend, the transfer service's three functions with
  // their keys and the analytics sink.
  static void PointAt(localbackend::LocalBackendServer& server, OnlineSettings& settings);
};

}  // namespace lm
