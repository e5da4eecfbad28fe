// ledgemaker-backend: the local backend on its own, for offline sessions of the game.
//   ledgemaker-backend [--port N] [--scenario fresh|transfer] [--title-id ID] [--env-file FILE]
//                      [--delay-ms MS] [--threads N]
// It answers on 127.0.0.1 (port 0: any free one) until interrupted, each answer after MS
// milliseconds when asked to play a slow service. The env file holds the settings that point
// the game at it (`set -a; . FILE; set +a` before starting the game).

#include <sys/stat.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "localbackend/LocalBackendServer.h"
#include "localbackend/LocalScenarios.h"
#include "localbackend/TransferService.h"

namespace {

using lm::localbackend::Fault;
using lm::localbackend::LocalBackendServer;
using lm::localbackend::LocalScenarios;
using lm::localbackend::TransferService;

int Usage() {
  std::fprintf(stderr,
               "usage: ledgemaker-backend [--port N] [--scenario fresh|transfer] "
               "[--title-id ID] [--env-file FILE] [--delay-ms MS] [--threads N]\n");
  return 2;
}

bool WriteEnvFile(const std::string& path, LocalBackendServer& server) {
  std::ofstream out(path, std::ios::trunc);
  if (!out) return false;
  ::chmod(path.c_str(), 0600);  // it holds the functions' keys
  out << "LEDGEMAKER_BACKEND_URL=" << server.baseUrl() << "\n"
      << "LEDGEMAKER_BACKEND_TITLE_ID=" << server.backend().titleId() << "\n"
      << "LEDGEMAKER_TRANSFER_LOOKUP_URL='" << server.FunctionUrl(TransferService::kLookup) << "'\n"
      << "LEDGEMAKER_TRANSFER_ADD_TAG_URL='" << server.FunctionUrl(TransferService::kAddTag)
      << "'\n"
      << "LEDGEMAKER_TRANSFER_REMOVE_TAG_URL='" << server.FunctionUrl(TransferService::kRemoveTag)
      << "'\n"
      << "LEDGEMAKER_ANALYTICS_URL=" << server.baseUrl() << "/Analytics/Events\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  LocalBackendServer::Options options;
  options.port = 8123;
  std::string scenario = "fresh";
  std::string envFile;
  int delayMs = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    if (arg == "--port") {
      options.port = std::atoi(value.c_str());
    } else if (arg == "--scenario") {
      scenario = value;
    } else if (arg == "--title-id") {
      options.backend.titleId = value;
    } else if (arg == "--env-file") {
      envFile = value;
    } else if (arg == "--delay-ms") {
      delayMs = std::atoi(value.c_str());
    } else if (arg == "--threads") {
      options.threads = std::atoi(value.c_str());
    } else {
      return Usage();
    }
  }
  // Signals are taken by sigwait below, not by the server's threads.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  LocalBackendServer server(options);
  if (!LocalScenarios::Seed(server.backend(), scenario)) return Usage();
  server.LogRequests();
  if (delayMs > 0) server.InjectFault("*", {Fault::Kind::Delay, delayMs, -1});
  try {
    server.Start();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ledgemaker-backend: %s (port %d)\n", e.what(), options.port);
    return 1;
  }
  if (!envFile.empty() && !WriteEnvFile(envFile, server)) {
    std::fprintf(stderr, "ledgemaker-backend: cannot write %s\n", envFile.c_str());
    return 1;
  }
  std::printf("Local backend on %s (title %s, scenario %s)\n", server.baseUrl().c_str(),
              server.backend().titleId().c_str(), scenario.c_str());
  std::fflush(stdout);
  int received = 0;
  sigwait(&signals, &received);
  server.Stop();
  return 0;
}
