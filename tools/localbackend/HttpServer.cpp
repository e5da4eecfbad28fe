#include "localbackend/HttpServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <thread>

namespace lm::localbackend {
namespace {

bool SameName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

HttpRequest Read(const httplib::Request& req) {
  HttpRequest r{req.method, req.path, req.body, {}, {}, {}};
  for (const auto& [key, value] : req.params)
    r.query.emplace(key, value);
  for (const auto& match : req.matches)
    r.matches.push_back(match.str());
  r.headers.assign(req.headers.begin(), req.headers.end());
  return r;
}

void Write(const HttpResponse& answer, httplib::Response& res) {
  res.status = answer.status;
  for (const auto& [name, value] : answer.headers)
    res.set_header(name, value);
  if (answer.announcedLength) {
    res.set_content_provider(*answer.announcedLength, answer.contentType,
                             [body = answer.body](size_t, size_t, httplib::DataSink& sink) {
                               sink.write(body.data(), body.size());
                               return false;
                             });
  } else if (!answer.body.empty() || !answer.contentType.empty()) {
    res.set_content(answer.body, answer.contentType);
  }
}

httplib::Server::Handler Route(HttpServer::Handler handler) {
  return [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
    HttpResponse answer;
    handler(Read(req), answer);
    Write(answer, res);
  };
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

std::string HttpRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (SameName(key, name)) return value;
  }
  return {};
}

struct HttpServer::Impl {
  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  int listenSocket = -1;
};

HttpServer::HttpServer(const Config& config) : impl_(std::make_unique<Impl>()) {
  impl_->server = MakeServer(config);
  httplib::Server& server = *impl_->server;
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
  // Headers and body go out as separate writes; without this each answer waits for an ACK.
  server.set_tcp_nodelay(true);
}

HttpServer::~HttpServer() {
  Stop();
}

void HttpServer::Get(const std::string& pattern, Handler handler) {
  impl_->server->Get(pattern, Route(std::move(handler)));
}

void HttpServer::Post(const std::string& pattern, Handler handler) {
  impl_->server->Post(pattern, Route(std::move(handler)));
}

void HttpServer::Options(const std::string& pattern, Handler handler) {
  impl_->server->Options(pattern, Route(std::move(handler)));
}

void HttpServer::SetBeforeAnswer(Handler handler) {
  impl_->server->set_post_routing_handler(
      [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        HttpResponse answer;
        answer.status = res.status;
        handler(Read(req), answer);
        for (const auto& [name, value] : answer.headers)
          res.set_header(name, value);
      });
}

void HttpServer::SetLogger(
    std::function<void(const std::string& method, const std::string& path, int status)> logger) {
  impl_->server->set_logger(
      [logger = std::move(logger)](const httplib::Request& req, const httplib::Response& res) {
        logger(req.method, req.path, res.status);
      });
}

int HttpServer::Start(int port) {
  Impl& i = *impl_;
  const int bound = port == 0 ? i.server->bind_to_any_port("127.0.0.1")
                              : (i.server->bind_to_port("127.0.0.1", port) ? port : 0);
  if (bound <= 0) return 0;
  // The library listens with a queue of 5; a burst of connections would wait for SYN retries.
  ::listen(i.listenSocket, SOMAXCONN);
  i.thread = std::thread([&i] { i.server->listen_after_bind(); });
  while (!i.server->is_running())
    std::this_thread::yield();
  return bound;
}

void HttpServer::Stop() {
  impl_->server->stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

std::string HttpServer::EscapeQueryValue(const std::string& text) {
  return httplib::detail::encode_query_param(text);
}

}  // namespace lm::localbackend
