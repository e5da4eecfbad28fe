// ledgemaker-backend: the local backend on its own, for offline sessions of the game.
//   ledgemaker-backend [--port N] [--scenario fresh|transfer] [--title-id ID] [--env-file FILE]
//                      [--delay-ms MS] [--threads N] [--host NAME] [--dev]
// It answers on 127.0.0.1 (port 0: any free one) until interrupted, each answer after MS
// milliseconds when asked to play a slow service, to requests addressed to a loopback name or
// NAME; with --dev it also hands out the development sign-in identities. The env file holds the
// settings that point the game at it (`set -a; . FILE; set +a` before starting the game).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "localbackend/LocalBackendServer.h"
#include "localbackend/LocalScenarios.h"
#include "localbackend/TransferService.h"

namespace {

using lm::localbackend::Fault;
using lm::localbackend::LocalBackendServer;
using lm::localbackend::LocalScenarios;
using lm::localbackend::TransferService;

// The first line of every env file this tool writes: an existing file without it is not ours.
constexpr char kEnvHeader[] = "# Settings of a ledgemaker-backend, readable by its owner only\n";

int Usage() {
  std::fprintf(stderr,
               "usage: ledgemaker-backend [--port N] [--scenario fresh|transfer] "
               "[--title-id ID] [--env-file FILE] [--delay-ms MS] [--threads N] [--host NAME] "
               "[--dev]\n");
  return 2;
}

// Opens the env file to be written: made anew with mode 0600, or one that this tool wrote
// before (a regular file of this user's, mode 0600, one link, our first line). A symbolic link
// or any other file is refused, since the file will hold the functions' keys. -1 and `why` when
// refused.
int OpenEnvFile(const std::string& path, std::string& why) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  if (errno != EEXIST) {
    why = std::strerror(errno);
    return -1;
  }
  fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
    return -1;
  }
  struct stat st {};
  constexpr size_t kHeaderSize = sizeof kEnvHeader - 1;
  char head[kHeaderSize];
  const bool ours = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                    (st.st_mode & 07777) == 0600 && st.st_nlink == 1 &&
                    ::pread(fd, head, kHeaderSize, 0) == static_cast<ssize_t>(kHeaderSize) &&
                    std::memcmp(head, kEnvHeader, kHeaderSize) == 0;
  if (!ours || ::ftruncate(fd, 0) != 0) {
    why = ours ? std::strerror(errno) : "it exists and is not an env file this tool wrote";
    ::close(fd);
    return -1;
  }
  return fd;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

bool WriteEnvFile(const std::string& path, LocalBackendServer& server) {
  std::string why;
  const int fd = OpenEnvFile(path, why);
  if (fd < 0) {
    std::fprintf(stderr, "ledgemaker-backend: refusing %s: %s\n", path.c_str(), why.c_str());
    return false;
  }
  std::ostringstream out;
  out << kEnvHeader << "LEDGEMAKER_BACKEND_URL=" << server.baseUrl() << "\n"
      << "LEDGEMAKER_BACKEND_TITLE_ID=" << server.backend().titleId() << "\n"
      << "LEDGEMAKER_TRANSFER_LOOKUP_URL='" << server.FunctionUrl(TransferService::kLookup) << "'\n"
      << "LEDGEMAKER_TRANSFER_ADD_TAG_URL='" << server.FunctionUrl(TransferService::kAddTag)
      << "'\n"
      << "LEDGEMAKER_TRANSFER_REMOVE_TAG_URL='" << server.FunctionUrl(TransferService::kRemoveTag)
      << "'\n"
      << "LEDGEMAKER_ANALYTICS_URL=" << server.baseUrl() << "/Analytics/Events\n";
  const bool written = WriteAll(fd, out.str()) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed)
    std::fprintf(stderr, "ledgemaker-backend: cannot write %s: %s\n", path.c_str(),
                 std::strerror(errno));
  return written && closed;
}

}  // namespace

int main(int argc, char** argv) {
  LocalBackendServer::Options options;
  options.port = 8123;
  options.development = false;
  std::string scenario = "fresh";
  std::string envFile;
  int delayMs = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--dev") {
      options.development = true;
      continue;
    }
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
    } else if (arg == "--host") {
      options.host = value;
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
  if (!envFile.empty() && !WriteEnvFile(envFile, server)) return 1;
  std::printf("Local backend on %s (title %s, scenario %s%s)\n", server.baseUrl().c_str(),
              server.backend().titleId().c_str(), scenario.c_str(),
              options.development ? ", development sign-in" : "");
  std::fflush(stdout);
  int received = 0;
  sigwait(&signals, &received);
  server.Stop();
  return 0;
}
