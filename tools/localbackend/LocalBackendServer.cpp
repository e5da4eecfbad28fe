#include "localbackend/LocalBackendServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace lm::localbackend {

struct LocalBackendServer::Impl {
  explicit Impl(Options o) : options(std::move(o)), backend(options.backend) {}

  std::optional<Fault> TakeFault(const std::string& path);
  // Waits `ms` or until the server stops; false when it stopped.
  bool Sleep(int ms);
  // Answers with the fault; false when the call goes on to its normal answer.
  bool Inject(const std::string& path, httplib::Response& res);
  void Answer(const Reply& reply, httplib::Response& res) const;
  void Routes();

  Options options;
  LocalBackend backend;
  httplib::Server server;
  std::thread thread;
  int port = 0;
  int listenSocket = -1;
  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::map<std::string, Fault> faults;
};

std::optional<Fault> LocalBackendServer::Impl::TakeFault(const std::string& path) {
  std::lock_guard lock(mutex);
  for (const std::string& key : {path, std::string("*")}) {
    const auto it = faults.find(key);
    if (it == faults.end()) continue;
    Fault fault = it->second;
    if (it->second.times > 0 && --it->second.times == 0) faults.erase(it);
    return fault;
  }
  return std::nullopt;
}

bool LocalBackendServer::Impl::Sleep(int ms) {
  std::unique_lock lock(mutex);
  return !wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
}

bool LocalBackendServer::Impl::Inject(const std::string& path, httplib::Response& res) {
  const std::optional<Fault> fault = TakeFault(path);
  if (!fault) return false;
  switch (fault->kind) {
    case Fault::Kind::Delay:
      return !Sleep(fault->delayMs);
    case Fault::Kind::ServerError:
      res.status = 500;
      res.set_content("<html><body>Internal Server Error</body></html>", "text/html");
      return true;
    case Fault::Kind::Hang:
      Sleep(60000);
      res.status = 504;
      return true;
    case Fault::Kind::NotJson:
      res.set_content("<html><body>Service busy, try later</body></html>", "text/html");
      return true;
    case Fault::Kind::EmptyBody:
      res.set_content("", "application/json");
      return true;
    case Fault::Kind::Drop:
      // A tenth of the announced body, then the connection goes.
      res.set_content_provider(1000, "application/json",
                               [](size_t, size_t, httplib::DataSink& sink) {
                                 sink.write("{\"code\":200,\"data\":{", 19);
                                 return false;
                               });
      return true;
  }
  return false;
}

void LocalBackendServer::Impl::Answer(const Reply& reply, httplib::Response& res) const {
  res.status = reply.status;
  res.set_content(reply.body, reply.contentType);
}

namespace {

// Pages served from this machine, such as the browser build's, may call the backend too; a page
// of any other origin may not.
bool IsLoopbackOrigin(const std::string& origin) {
  for (const char* host : {"http://127.0.0.1", "http://localhost"}) {
    const std::string prefix = host;
    if (origin == prefix || origin.rfind(prefix + ":", 0) == 0) return true;
  }
  return false;
}

}  // namespace

void LocalBackendServer::Impl::Routes() {
  // A page asks before it posts JSON or sends the session headers, and reads an answer only when
  // it carries its origin.
  server.Options(".*", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
  server.set_post_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    const std::string origin = req.get_header_value("Origin");
    if (!IsLoopbackOrigin(origin)) return;
    res.set_header("Access-Control-Allow-Origin", origin);
    res.set_header("Access-Control-Allow-Headers", "Content-Type, X-Authorization, X-EntityToken");
    res.set_header("Vary", "Origin");
  });
  server.Post(R"(/(Client|Object|Analytics|Dev)/[A-Za-z]+)",
              [this](const httplib::Request& req, httplib::Response& res) {
                if (Inject(req.path, res)) return;
                const auto header = [&req](const char* name) { return req.get_header_value(name); };
                Answer(backend.Api(req.path, req.body, header), res);
              });
  server.Get(R"(/api/([A-Za-z]+))", [this](const httplib::Request& req, httplib::Response& res) {
    if (Inject(req.path, res)) return;
    std::map<std::string, std::string> query;
    for (const auto& [key, value] : req.params)
      query.emplace(key, value);
    Answer(backend.Function(req.matches[1], query), res);
  });
}

LocalBackendServer::LocalBackendServer() : LocalBackendServer(Options()) {}

LocalBackendServer::LocalBackendServer(Options options)
    : impl_(std::make_unique<Impl>(std::move(options))) {
  const size_t threads = static_cast<size_t>(std::max(1, impl_->options.threads));
  impl_->server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  // A taken port must be refused (no SO_REUSEPORT sharing), and the socket is kept so that
  // Start can give it a longer queue of waiting connections.
  impl_->server.set_socket_options([impl = impl_.get()](int sock) {
    const int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    impl->listenSocket = sock;
  });
  // Idle connections of a client that has gone must not hold the stop up for long.
  impl_->server.set_keep_alive_timeout(2);
  // Headers and body go out as separate writes; without this each answer waits for an ACK.
  impl_->server.set_tcp_nodelay(true);
  impl_->Routes();
}

LocalBackendServer::~LocalBackendServer() {
  Stop();
}

void LocalBackendServer::Start() {
  Impl& i = *impl_;
  i.port = i.options.port == 0
               ? i.server.bind_to_any_port("127.0.0.1")
               : (i.server.bind_to_port("127.0.0.1", i.options.port) ? i.options.port : -1);
  if (i.port <= 0) throw std::runtime_error("the local backend could not listen on 127.0.0.1");
  // The library listens with a queue of 5; a burst of connections would wait for SYN retries.
  ::listen(i.listenSocket, SOMAXCONN);
  i.thread = std::thread([&i] { i.server.listen_after_bind(); });
  while (!i.server.is_running())
    std::this_thread::yield();
}

void LocalBackendServer::Stop() {
  Impl& i = *impl_;
  {
    std::lock_guard lock(i.mutex);
    i.stopping = true;
  }
  i.wake.notify_all();
  i.server.stop();
  if (i.thread.joinable()) i.thread.join();
}

int LocalBackendServer::port() const {
  return impl_->port;
}

std::string LocalBackendServer::baseUrl() const {
  return "http://127.0.0.1:" + std::to_string(impl_->port);
}

std::string LocalBackendServer::FunctionUrl(const std::string& function) {
  return impl_->backend.FunctionUrl(baseUrl(), function);
}

LocalBackend& LocalBackendServer::backend() {
  return impl_->backend;
}

void LocalBackendServer::InjectFault(const std::string& path, Fault fault) {
  std::lock_guard lock(impl_->mutex);
  impl_->faults[path] = fault;
}

void LocalBackendServer::ClearFaults() {
  std::lock_guard lock(impl_->mutex);
  impl_->faults.clear();
}

void LocalBackendServer::LogRequests() {
  impl_->server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    std::printf("%s %s -> %d\n", req.method.c_str(), req.path.c_str(), res.status);
    std::fflush(stdout);
  });
}

}  // namespace lm::localbackend
