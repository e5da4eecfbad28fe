#pragma once

#include <localbackend/LocalBackendServer.h>

#include <memory>

namespace lm {

struct OnlineSettings;

// A build without a backend address signs in against a local backend of its own: it starts
// one on a free loopback port and points the online settings at it (backend, cloud functions
// with their keys, analytics sink). The environment variable LEDGEMAKER_LOCAL_BACKEND_SCENARIO
// ("fresh" or "transfer") chooses what it starts with. A page can start none: there the
// game warns that no backend is configured and signing in fails.
class LocalBackendLauncher {
 public:
  static constexpr const char* kScenarioVariable = "LEDGEMAKER_LOCAL_BACKEND_SCENARIO";

  // None when the settings name a backend.
  static std::unique_ptr<localbackend::LocalBackendServer> StartIfNeeded(OnlineSettings& settings);
};

}  // namespace lm
