#pragma once

#include <memory>
#include <string>

#include "localbackend/HttpRouter.h"

namespace lm::localbackend {

// An HTTP (or HTTPS) server on 127.0.0.1 that answers through a router in threads of its own.
// The one place that knows the HTTP library: the local backend and the tests' own servers go
// through it.
class HttpServer {
 public:
  using Handler = HttpRouter::Handler;
  struct Config {
    int threads = 8;           // connections served at once; more wait for one to close
    int keepAliveSeconds = 5;  // how long an idle connection stays open
    int readSeconds = 5;       // how long a read of a request may wait for its next bytes
    size_t maxBodyBytes = 0;   // larger bodies are answered 413 unread; 0: no limit
    // HTTPS with this certificate and key (PEM files) when both are set.
    std::string certificateFile;
    std::string keyFile;
  };

  // Answers from the routes set on router(). Throws std::runtime_error when HTTPS is asked of a
  // build without it.
  explicit HttpServer(const Config& config);
  // Answers every request with `answer`, which does its own routing.
  HttpServer(const Config& config, Handler answer);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Routes, set before Start.
  HttpRouter& router() { return router_; }

  // Listens on `port` of 127.0.0.1 (0: any free one; a port in use is refused) and serves
  // from a thread of its own. Returns the port, 0 when it cannot be had.
  int Start(int port = 0);
  // Stops listening and waits for the answers under way.
  void Stop();

 private:
  struct Impl;
  HttpRouter router_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lm::localbackend
