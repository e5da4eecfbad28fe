#pragma once

#include <localbackend/HttpServer.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/HeadlessDriver.h"

namespace lm::test {

// Whether this build's tests can serve on a loopback port: the browser build's run in one node
// process, with neither the sockets nor the threads to serve from.
inline bool CanServe() {
#ifdef LM_LOOPBACK_SERVERS
  return true;
#else
  return false;
#endif
}

inline constexpr const char* kCannotServe = "this build's tests cannot serve on a loopback port";

// An HTTP server of a test's own on a free loopback port, answering in its own threads from the
// routes the test sets up before Start.
class LoopbackHttpServer {
 public:
  // Plain HTTP, or HTTPS with the self-signed certificate of tests/data/tls.
  explicit LoopbackHttpServer(bool tls = false);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  localbackend::HttpRouter& routes() { return server_.router(); }
  void Start();
  std::string Url(const std::string& path) const;

 private:
  bool tls_;
  localbackend::HttpServer server_;
  int port_ = 0;
};

// Steps frames until `done` answers true or `realSeconds` of wall-clock time have passed: web
// answers arrive in real time, while headless frames run on simulated time.
template <class F>
bool StepUntilReal(HeadlessDriver& driver, F&& done, double realSeconds = 10.0) {
  const auto end = std::chrono::steady_clock::now() +
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(realSeconds));
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    driver.Step();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

}  // namespace lm::test
