/*
 * Runs the HTTP library's server on the loopback address and translates between its requests and
 * answers and the router's own types. The constructor sets everything up without opening a port;
 * Start binds, then hands the accept loop to a thread, and Stop ends that loop and joins it. Each
 * request passes through Read, the answer function and Write on a worker thread, so the answer
 * function must bear concurrent calls.
 */
#include "localbackend/HttpServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace lm::localbackend {
namespace {

HttpRequest Read(const httplib::Request& req) {
  // The route groups stay empty here; HttpRouter::Dispatch fills them in.
  HttpRequest r{req.method, req.path, req.body, {}, {}, {}};
  for (const auto& [key, value] : req.params)
    r.query.emplace(key, value);
  r.headers.assign(req.headers.begin(), req.headers.end());
  return r;
}

void Write(const HttpResponse& answer, httplib::Response& res) {
  res.status = answer.status;
  for (const auto& [name, value] : answer.headers)
    res.set_header(name, value);
  if (answer.announcedLength) {
    // The provider runs after the handler has returned, so it holds its own copy of the body. With
    // 100 bytes announced and a body of 40, the client gets 40 and then the end of the connection.
    res.set_content_provider(*answer.announcedLength, answer.contentType,
                             [body = answer.body](size_t, size_t, httplib::DataSink& sink) {
                               sink.write(body.data(), body.size());
                               return false;
                             });
  } else if (!answer.body.empty() || !answer.contentType.empty()) {
    res.set_content(answer.body, answer.contentType);
  }
}

std::unique_ptr<httplib::Server> MakeServer(const HttpServer::Config& config) {
  if (config.certificateFile.empty() || config.keyFile.empty())
    return std::make_unique<httplib::Server>();
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
  return std::make_unique<httplib::SSLServer>(config.certificateFile.c_str(),
                                              config.keyFile.c_str());
#else
  throw std::runtime_error("this build's HTTP server has no TLS");
#endif
}

}  // namespace

struct HttpServer::Impl {
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  int listenSocket = -1;
};

// The lambda keeps `this`, so the server must stay at its address while it answers. It first runs
// after Start, when router_ has long been built.
HttpServer::HttpServer(const Config& config)
    : HttpServer(config, [this](const HttpRequest& request, HttpResponse& response) {
        router_.Dispatch(request, response);
      }) {}

HttpServer::HttpServer(const Config& config, Handler answer) : impl_(std::make_unique<Impl>()) {
  impl_->server = MakeServer(config);
  httplib::Server& server = *impl_->server;
  // A thread count of zero or less becomes one, since a pool without workers would answer nothing.
  const size_t threads = static_cast<size_t>(std::max(1, config.threads));
  server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  // A taken port must be refused (no SO_REUSEPORT sharing), and the socket is kept so that
  // Start can give it a longer queue of waiting connections.
  server.set_socket_options([impl = impl_.get()](int sock) {
    const int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    impl->listenSocket = sock;
  });
  server.set_keep_alive_timeout(config.keepAliveSeconds);
  server.set_read_timeout(config.readSeconds);
  if (config.maxBodyBytes > 0) server.set_payload_max_length(config.maxBodyBytes);
  // Headers and body go out as separate writes; without this each answer waits for an ACK.
  server.set_tcp_nodelay(true);
  // Every method and path goes to `answer`, which routes it.
  const auto route = [answer = std::move(answer)](const httplib::Request& req,
                                                  httplib::Response& res) {
    HttpResponse response;
    answer(Read(req), response);
    Write(response, res);
  };
  server.Get(".*", route);
  server.Post(".*", route);
  server.Put(".*", route);
  server.Patch(".*", route);
  server.Delete(".*", route);
  server.Options(".*", route);
}

HttpServer::~HttpServer() {
  Stop();
}

int HttpServer::Start(int port) {
  Impl& i = *impl_;
  // The two bind calls report failure differently; both end up as a value of 0 or less. Binding on
  // the caller's thread lets the port be returned at once.
  const int bound = port == 0 ? i.server->bind_to_any_port("127.0.0.1")
                              : (i.server->bind_to_port("127.0.0.1", port) ? port : 0);
  if (bound <= 0) return 0;
  // The library listens with a queue of 5; a burst of connections would wait for SYN retries.
  ::listen(i.listenSocket, SOMAXCONN);
  i.thread = std::thread([&i] { i.server->listen_after_bind(); });
  // The library's stop acts on a running server, so returning earlier could let Stop join a thread
  // that never ends.
  while (!i.server->is_running())
    std::this_thread::yield();
  return bound;
}

void HttpServer::Stop() {
  impl_->server->stop();
  // A second Stop, or one without a Start, finds no thread to join. Calling it from a handler
  // would deadlock, as the accept loop waits for its workers.
  if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace lm::localbackend
