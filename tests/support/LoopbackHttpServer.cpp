#include "support/LoopbackHttpServer.h"

#include <stdexcept>

namespace lm::test {

LoopbackHttpServer::LoopbackHttpServer(bool tls) : tls_(tls) {
  if (tls) {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    const std::string dir = std::string(LM_TEST_DATA_DIR) + "/tls/";
    server_ = std::make_unique<httplib::SSLServer>((dir + "self-signed.crt").c_str(),
                                                   (dir + "self-signed.key").c_str());
#else
    throw std::runtime_error("this build's HTTP server has no TLS");
#endif
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  server_->set_tcp_nodelay(true);
}

LoopbackHttpServer::~LoopbackHttpServer() {
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

void LoopbackHttpServer::Start() {
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("no free loopback port");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running())
    std::this_thread::yield();
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + path;
}

}  // namespace lm::test
