#include "localbackend/LocalBackendServer.h"

#include <cstdio>

#include "localbackend/LocalBackendState.h"
#include "localbackend/RequestChecks.h"

namespace lm::localbackend {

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

bool LocalBackendServer::Impl::Inject(const std::string& path, HttpResponse& res) {
  const std::optional<Fault> fault = TakeFault(path);
  if (!fault) return false;
  switch (fault->kind) {
    case Fault::Kind::Delay:
      return !Sleep(fault->delayMs);
    case Fault::Kind::ServerError:
      res.status = 500;
      res.SetContent(
          fault->page.empty() ? "<html><body>Internal Server Error</body></html>" : fault->page,
          "text/html");
      return true;
    case Fault::Kind::Hang:
      Sleep(60000);
      res.status = 504;
      return true;
    case Fault::Kind::NotJson:
      res.SetContent("<html><body>Service busy, try later</body></html>", "text/html");
      return true;
    case Fault::Kind::EmptyBody:
      res.SetContent("", "application/json");
      return true;
    case Fault::Kind::Drop:
      // A piece of the announced body, then the connection goes.
      res.SetContent("{\"code\":200,\"data\":", "application/json");
      res.announcedLength = 1000;
      return true;
  }
  return false;
}

void LocalBackendServer::Impl::Answer(const Reply& reply, HttpResponse& res) {
  res.status = reply.status;
  res.SetContent(reply.body, reply.contentType);
}

void LocalBackendServer::Impl::Routes() {
  router.SetBeforeRouting(
      [checks = RequestChecks{options.development, options.host}](
          const HttpRequest& req, HttpResponse& res) { return checks.Refuse(req, res); });
  // A page asks before it posts JSON or sends the session headers, and reads an answer only when
  // it carries its origin.
  router.Options(".*", [](const HttpRequest&, HttpResponse& res) { res.status = 204; });
  router.SetBeforeAnswer([](const HttpRequest& req, HttpResponse& res) {
    const std::string origin = req.Header("Origin");
    if (!RequestChecks::IsLoopbackOrigin(origin)) return;
    res.SetHeader("Access-Control-Allow-Origin", origin);
    res.SetHeader("Access-Control-Allow-Headers", "Content-Type, X-Authorization, X-EntityToken");
    res.SetHeader("Vary", "Origin");
  });
  router.Post(R"(/(Client|Object|Analytics|Dev)/[A-Za-z]+)",
              [this](const HttpRequest& req, HttpResponse& res) {
                if (Inject(req.path, res)) return;
                const auto header = [&req](const char* name) { return req.Header(name); };
                Answer(backend.Api(req.path, req.body, header), res);
              });
  router.Get(R"(/api/([A-Za-z]+))", [this](const HttpRequest& req, HttpResponse& res) {
    if (Inject(req.path, res)) return;
    Answer(backend.Function(req.matches[1], req.query), res);
  });
}

LocalBackendServer::LocalBackendServer() : LocalBackendServer(Options()) {}

LocalBackendServer::LocalBackendServer(Options options)
    : impl_(std::make_unique<Impl>(std::move(options))) {
  impl_->Routes();
}

LocalBackendServer::~LocalBackendServer() {
  Stop();
}

void LocalBackendServer::Handle(const HttpRequest& request, HttpResponse& response) {
  impl_->router.Dispatch(request, response);
}

void LocalBackendServer::Stop() {
  Impl& i = *impl_;
  {
    std::lock_guard lock(i.mutex);
    i.stopping = true;
  }
  i.wake.notify_all();
  // The front's own destruction stops it and waits for its answers.
  i.front.reset();
  i.port = 0;
}

int LocalBackendServer::port() const {
  return impl_->port;
}

std::string LocalBackendServer::baseUrl() const {
  return impl_->port == 0 ? kInMemoryBaseUrl : "http://127.0.0.1:" + std::to_string(impl_->port);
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
  impl_->router.SetLogger([](const std::string& method, const std::string& path, int status) {
    std::printf("%s %s -> %d\n", method.c_str(), path.c_str(), status);
    std::fflush(stdout);
  });
}

}  // namespace lm::localbackend
