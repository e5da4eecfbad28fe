#include "support/LoopbackHttpServer.h"

#include <stdexcept>

namespace lm::test {
namespace {

localbackend::HttpServer::Config Config(bool tls) {
  localbackend::HttpServer::Config config;
  if (tls) {
    const std::string dir = std::string(LM_TEST_DATA_DIR) + "/tls/";
    config.certificateFile = dir + "self-signed.crt";
    config.keyFile = dir + "self-signed.key";
  }
  return config;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(bool tls) : tls_(tls), server_(Config(tls)) {}

LoopbackHttpServer::~LoopbackHttpServer() = default;

void LoopbackHttpServer::Start() {
  port_ = server_.Start();
  if (port_ == 0) throw std::runtime_error("no free loopback port");
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + path;
}

}  // namespace lm::test
