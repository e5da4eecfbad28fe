#pragma once

#include <memory>
#include <string>

#include "localbackend/HttpRouter.h"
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
// analytics sink, speaking the backend's public client REST protocol (LocalBackend holds what
// it knows). It answers requests handed to Handle in memory, and once started also on a
// loopback port; tests and the game run it in-process, the ledgemaker-backend tool on its own.
class LocalBackendServer {
 public:
  struct Options {
    LocalBackend::Options backend;
    int port = 0;      // 0: any free port
    int threads = 64;  // connections served at once; delayed answers each hold one
    // Answers the development sign-in identities (/Dev/...); without it they are not found.
    bool development = true;
    // A host name, besides the loopback ones, that requests may be addressed to.
    std::string host;
  };
  // The address of a server that is not listening: a name that never resolves, so that nothing
  // addressed to it can reach a real host.
  static constexpr const char* kInMemoryBaseUrl = "http://local-backend.invalid";
  // The largest request body taken; larger ones are answered 413.
  static constexpr size_t kMaxBodyBytes = 1 << 20;

  LocalBackendServer();
  explicit LocalBackendServer(Options options);
  ~LocalBackendServer();
  LocalBackendServer(const LocalBackendServer&) = delete;
  LocalBackendServer& operator=(const LocalBackendServer&) = delete;

  // Answers one request as it would over HTTP: the same checks, routes and faults. Safe on any
  // thread, started or not; a Delay or Hang fault sleeps on the calling thread.
  void Handle(const HttpRequest& request, HttpResponse& response);

  // Listens on 127.0.0.1; throws std::runtime_error when the port cannot be had. It comes with
  // the HTTP front (lm_localbackend): a program linking only lm_localbackend_core cannot call it
  // and answers through Handle alone.
  void Start();
  // Ends every hanging or delayed answer at once and stops listening.
  void Stop();

  int port() const;             // 0 when not listening
  std::string baseUrl() const;  // "http://127.0.0.1:<port>" when listening, else kInMemoryBaseUrl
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
