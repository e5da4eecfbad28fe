#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "localbackend/HttpRouter.h"
#include "localbackend/LocalBackendServer.h"

namespace lm::localbackend {

// What a LocalBackendServer holds, shared by its in-memory half and its HTTP front.
struct LocalBackendServer::Impl {
  explicit Impl(Options o) : options(std::move(o)), backend(options.backend) {}

  std::optional<Fault> TakeFault(const std::string& path);
  // Waits `ms` or until the server stops; false when it stopped.
  bool Sleep(int ms);
  // Answers with the fault; false when the call goes on to its normal answer.
  bool Inject(const std::string& path, HttpResponse& res);
  static void Answer(const Reply& reply, HttpResponse& res);
  void Routes();

  Options options;
  LocalBackend backend;
  HttpRouter router;
  // The HTTP front while listening, held without its type so that builds without it link.
  std::shared_ptr<void> front;
  int port = 0;
  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::map<std::string, Fault> faults;
};

}  // namespace lm::localbackend
