#include "support/OnlineTest.h"

#include <gtest/gtest.h>
#include <localbackend/TransferService.h>

namespace lm::test {
namespace {

localbackend::LocalBackendServer::Options ServerOptions() {
  localbackend::LocalBackendServer::Options options;
  options.backend.secretMarker = OnlineTest::kMarker;
  return options;
}

}  // namespace

OnlineTest::OnlineTest(EngineConfig config) : EngineTest(config), server_(ServerOptions()) {
  if (CanServe()) server_.Start();
  online_ = &engine().AddSystem<OnlineServices>(Settings());
}

void OnlineTest::SetUp() {
  if (!CanServe()) GTEST_SKIP() << kCannotServe;
}

OnlineTest::~OnlineTest() {
  driver_.reset();
  engine_.reset();
}

OnlineSettings OnlineTest::Settings() {
  using localbackend::TransferService;
  OnlineSettings s;
  s.titleId = server_.backend().titleId();
  s.backendBaseUrl = server_.baseUrl();
  s.developmentBackend = true;
  s.lookupUrl = server_.FunctionUrl(TransferService::kLookup);
  s.addTagUrl = server_.FunctionUrl(TransferService::kAddTag);
  s.removeTagUrl = server_.FunctionUrl(TransferService::kRemoveTag);
  s.analyticsUrl = server_.baseUrl() + "/Analytics/Events";
  s.timeoutSeconds = kTimeoutSeconds;
  return s;
}

}  // namespace lm::test
