#pragma once

#include <memory>
#include <string>

#include "localbackend/LocalBackend.h"

namespace lm::localbackend {

// A fault the server injects into the next calls of one path (an API path such as
// "/Client/LoginWithCustomID", a function path such as "/api/ReadJSONFromStorage", or "*" for
// every path), set per test.
struct Fault {
  enum class Kind {
    Delay,        // answer normally after `delayMs`
    ServerError,  // 500 with a plain-text page
    Hang,         // never answer in time: the client's time-out has to end it
    NotJson,      // 200 with an HTML page
    EmptyBody,    // 200 with nothing in it
    Drop,         // announce a body, send a piece of it and close the connection
  };
  Kind kind = Kind::ServerError;
  int delayMs = 0;
  int times = 1;          // how many calls it hits; -1: every call
  std::string page = {};  // ServerError's HTML page instead of the short one, when set
};

// The local stand-in for the hosted backend, its transfer service's cloud functions and the
// analytics sink, on a loopback port, speaking the backend's public client REST protocol
// (LocalBackend holds what it knows). Tests and the game start it in-process; the
// ledgemaker-backend tool runs one on its own.
class LocalBackendServer {
 public:
  struct Options {
    LocalBackend::Options backend;
    int port = 0;      // 0: any free port
    int threads = 16;  // answers in parallel; delayed answers each hold one
  };

  LocalBackendServer();
  explicit LocalBackendServer(Options options);
  ~LocalBackendServer();
  LocalBackendServer(const LocalBackendServer&) = delete;
  LocalBackendServer& operator=(const LocalBackendServer&) = delete;

  // Listens on 127.0.0.1; throws std::runtime_error when the port cannot be had.
  void Start();
  // Ends every hanging or delayed answer at once and stops listening.
  void Stop();

  int port() const;
  std::string baseUrl() const;  // "http://127.0.0.1:<port>"
  // A cloud function's complete address, its access key in the `code` query.
  std::string FunctionUrl(const std::string& function);
  LocalBackend& backend();

  void InjectFault(const std::string& path, Fault fault);
  void ClearFaults();
  // Writes each request's method, path and status on standard output (never a query, header
  // or body: they carry keys and tickets).
  void LogRequests();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lm::localbackend
