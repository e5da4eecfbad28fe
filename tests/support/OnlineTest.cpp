#include "support/OnlineTest.h"

#include "app/LocalBackendLauncher.h"
#include "engine/net/WebRequestSystem.h"

#include <gtest/gtest.h>

namespace lm::test {
namespace {

localbackend::LocalBackendServer::Options ServerOptions() {
  localbackend::LocalBackendServer::Options options;
  options.backend.secretMarker = OnlineTest::kMarker;
  return options;
}

}  // namespace

OnlineTest::OnlineTest(EngineConfig config, Transport transport)
    : EngineTest(config), transport_(transport), server_(ServerOptions()) {
  if (transport_ == Transport::InMemory) {
    LocalBackendLauncher::ServeInMemory(server_, WebRequestSystem::Current());
  } else if (CanServe()) {
    server_.Start();
  }
  online_ = &engine().AddSystem<OnlineServices>(Settings());
}

void OnlineTest::SetUp() {
  if (transport_ == Transport::Http && !CanServe()) GTEST_SKIP() << kCannotServe;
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
