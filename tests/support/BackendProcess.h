#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace lm::test {

// The ledgemaker-backend binary, none in a build whose tests can't start processes.
inline const char* BackendBinary() {
#ifdef LM_BACKEND_BINARY_PATH
  return LM_BACKEND_BINARY_PATH;
#else
  return nullptr;
#endif
}

inline constexpr const char* kNoBackendBinary = "this build has no backend binary to start";

// A ledgemaker-backend run as a process of its own on a free port, ended when this goes.
class BackendProcess {
 public:
  // Starts it with `--port 0` and `arguments`, and waits for the line that names its address
  // (at most 10 s); started() says whether it came.
  explicit BackendProcess(const std::vector<std::string>& arguments);
  ~BackendProcess();
  BackendProcess(const BackendProcess&) = delete;
  BackendProcess& operator=(const BackendProcess&) = delete;

  bool started() const { return port_ != 0; }
  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  // Waits up to 10 s for it to end by itself: its exit status, -1 when it did not end.
  int Wait();
  // Its peak resident memory in KiB, from /proc.
  long PeakKib() const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  bool ended_ = false;
};

}  // namespace lm::test
