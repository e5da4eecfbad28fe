#pragma once

#include <localbackend/LocalBackendServer.h>

#include <string>

#include "online/OnlineServices.h"
#include "support/EngineTest.h"
#include "support/LoopbackHttpServer.h"

namespace lm::test {

// A headless engine whose online services talk to a local backend of its own, in-process: over
// HTTP on a free loopback port (skipped in a build whose tests cannot serve), or answering in
// memory as the game's own backend does (in every build). Every secret
// the backend makes (tickets, tokens, codes, function keys) contains kMarker, so that a test can
// look for it in the log.
class OnlineTest : public EngineTest {
 public:
  static constexpr const char* kMarker = "SECRETMARK";
  static constexpr double kTimeoutSeconds = 1.0;
  enum class Transport { Http, InMemory };

 protected:
  explicit OnlineTest(EngineConfig config = {}, Transport transport = Transport::Http);
  // The engine goes before the server: its connections close, so the server stops at once.
  ~OnlineTest() override;
  void SetUp() override;

  localbackend::LocalBackend& backend() { return server_.backend(); }
  localbackend::LocalBackendServer& server() { return server_; }
  OnlineServices& online() { return *online_; }
  // The online settings that point at the local backend.
  OnlineSettings Settings();

  // Steps frames (real time passing) until `done`, at most `seconds` of wall-clock time.
  template <class F>
  bool Await(F&& done, double seconds = 10.0) {
    return StepUntilReal(driver(), std::forward<F>(done), seconds);
  }

  Transport transport_;
  localbackend::LocalBackendServer server_;
  OnlineServices* online_ = nullptr;
};

}  // namespace lm::test
