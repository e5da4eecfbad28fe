#pragma once

#include <sys/resource.h>

#include <csignal>

namespace lm::test {

// For its lifetime no file of this process can grow beyond `bytes`: a write past it fails as it
// would on a full disk.
class FileSizeLimit {
 public:
  // Whether this platform limits file sizes; the browser build's files in memory have no limit.
  static bool Available() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
  }

  explicit FileSizeLimit(rlim_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace lm::test
