#include "support/OnlineTest.h"

#include "app/LocalBackendLauncher.h"

#include <gtest/gtest.h>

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
  OnlineSettings s;
  LocalBackendLauncher::PointAt(server_, s);
  s.developmentBackend = true;
  s.timeoutSeconds = kTimeoutSeconds;
  return s;
}

}  // namespace lm::test
