#include "app/LocalBackendLauncher.h"

#include <localbackend/HttpRouter.h>
#include <localbackend/LocalScenarios.h>
#include <localbackend/TransferService.h>

#include <cstdlib>
#include <string>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestSystem.h"
#include "online/OnlineSettings.h"

namespace lm {
namespace {

using localbackend::HttpRequest;
using localbackend::HttpResponse;
using localbackend::LocalBackendServer;

// The backend's answer to `request`, as its HTTP front would have sent it.
InMemoryAnswer Ask(LocalBackendServer& server, const WebRequest& request) {
  HttpRequest http =
      HttpRequest::ForUrl(request.method == WebRequest::Method::Post ? "POST" : "GET", request.url);
  http.headers.insert(http.headers.end(), request.headers.begin(), request.headers.end());
  http.body = request.body;
  HttpResponse response;
  server.Handle(http, response);
  InMemoryAnswer answer{response.status, std::move(response.headers), std::move(response.body)};
  if (!response.contentType.empty())
    answer.headers.emplace_back("Content-Type", response.contentType);
  // An answer that breaks off announces more than it brings.
  if (response.announcedLength)
    answer.headers.emplace_back("Content-Length", std::to_string(*response.announcedLength));
  return answer;
}

}  // namespace

std::unique_ptr<LocalBackendServer> LocalBackendLauncher::StartIfNeeded(OnlineSettings& settings,
                                                                        WebRequestSystem& web) {
  if (!settings.backendBaseUrl.empty()) return nullptr;
  LocalBackendServer::Options options;
  if (!settings.titleId.empty()) options.backend.titleId = settings.titleId;
  auto server = std::make_unique<LocalBackendServer>(options);
  const char* wanted = std::getenv(kScenarioVariable);
  const std::string scenario = wanted != nullptr && *wanted != '\0' ? wanted : "fresh";
  if (!localbackend::LocalScenarios::Seed(server->backend(), scenario)) {
    Debug::LogWarning(fmt::format("No local backend scenario \"{}\"; starting fresh", scenario));
    localbackend::LocalScenarios::Seed(server->backend(), "fresh");
  }
  ServeInMemory(*server, web);
  PointAt(*server, settings);
  settings.developmentBackend = true;
  Debug::Log(
      fmt::format("No backend in the build settings: local backend in memory at {} ({} scenario)",
                  server->baseUrl(), scenario));
  return server;
}

void LocalBackendLauncher::ServeInMemory(LocalBackendServer& server, WebRequestSystem& web) {
  web.ServeInMemory(server.baseUrl(),
                    [&server](const WebRequest& request) { return Ask(server, request); });
}

void LocalBackendLauncher::PointAt(LocalBackendServer& server, OnlineSettings& settings) {
  using localbackend::TransferService;
  settings.titleId = server.backend().titleId();
  settings.backendBaseUrl = server.baseUrl();
  settings.lookupUrl = server.FunctionUrl(TransferService::kLookup);
  settings.addTagUrl = server.FunctionUrl(TransferService::kAddTag);
  settings.removeTagUrl = server.FunctionUrl(TransferService::kRemoveTag);
  settings.analyticsUrl = server.baseUrl() + "/Analytics/Events";
}

}  // namespace lm
