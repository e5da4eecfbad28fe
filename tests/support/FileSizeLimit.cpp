#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

namespace lm::test {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
  // Without this the kernel ends the process with SIGXFSZ instead of failing the write.
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &previous_), 0);
  rlimit limit = previous_;
  limit.rlim_cur = bytes;
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &previous_);
  std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace lm::test
