// The HTTP half of LocalBackendServer, in the library with the HTTP front only.
#include <stdexcept>

#include "localbackend/HttpServer.h"
#include "localbackend/LocalBackendServer.h"
#include "localbackend/LocalBackendState.h"

namespace lm::localbackend {

void LocalBackendServer::Start() {
  Impl& i = *impl_;
  HttpServer::Config config;
  config.threads = i.options.threads;
  // Idle connections of a client that has gone must not hold the stop up for long, and a client
  // that stops sending must not hold a connection for long either.
  config.keepAliveSeconds = 2;
  config.readSeconds = 2;
  config.maxBodyBytes = kMaxBodyBytes;
  auto front = std::make_shared<HttpServer>(
      config,
      [this](const HttpRequest& request, HttpResponse& response) { Handle(request, response); });
  const int port = front->Start(i.options.port);
  if (port == 0) throw std::runtime_error("the local backend could not listen on 127.0.0.1");
  i.front = std::move(front);
  i.port = port;
}

}  // namespace lm::localbackend
