#include "app/LocalBackendLauncher.h"

#include <localbackend/LocalScenarios.h>
#include <localbackend/TransferService.h>

#include <cstdlib>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "online/OnlineSettings.h"

namespace lm {

std::unique_ptr<localbackend::LocalBackendServer> LocalBackendLauncher::StartIfNeeded(
    OnlineSettings& settings) {
  using localbackend::TransferService;
  if (!settings.backendBaseUrl.empty()) return nullptr;
#ifdef __EMSCRIPTEN__
  // A page can open no port to listen on, so in a browser only the build settings' backend works.
  Debug::LogWarning(
      "No backend is configured in the build settings, and a page cannot start a local one: "
      "signing in fails until the build names a backend");
  return nullptr;
#else
  localbackend::LocalBackendServer::Options options;
  if (!settings.titleId.empty()) options.backend.titleId = settings.titleId;
  auto server = std::make_unique<localbackend::LocalBackendServer>(options);
  const char* wanted = std::getenv(kScenarioVariable);
  const std::string scenario = wanted != nullptr && *wanted != '\0' ? wanted : "fresh";
  if (!localbackend::LocalScenarios::Seed(server->backend(), scenario)) {
    Debug::LogWarning(fmt::format("No local backend scenario \"{}\"; starting fresh", scenario));
    localbackend::LocalScenarios::Seed(server->backend(), "fresh");
  }
  try {
    server->Start();
  } catch (const std::exception& e) {
    Debug::LogError(fmt::format("The local backend could not start: {}", e.what()));
    return nullptr;
  }
  settings.titleId = server->backend().titleId();
  settings.backendBaseUrl = server->baseUrl();
  settings.lookupUrl = server->FunctionUrl(TransferService::kLookup);
  settings.addTagUrl = server->FunctionUrl(TransferService::kAddTag);
  settings.removeTagUrl = server->FunctionUrl(TransferService::kRemoveTag);
  settings.analyticsUrl = server->baseUrl() + "/Analytics/Events";
  Debug::Log(fmt::format("No backend in the build settings: local backend on {} ({} scenario)",
                         server->baseUrl(), scenario));
  return server;
#endif
}

}  // namespace lm
