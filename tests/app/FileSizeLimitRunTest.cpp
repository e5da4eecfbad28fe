#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/EngineTest.h"
#include "support/GameBinary.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

// Under a file-size limit smaller than an example level, the first start's copy of the examples
// fails as on a full disk: the game goes on to the end of its run, leaves no part of a copy and
// logs why.
TEST(FileSizeLimitRunTest, ASaveOverTheLimitFailsLikeAFullDiskAndTheGameRunsOn) {
  if (test::GameBinary() == nullptr) GTEST_SKIP() << test::kNoGameBinary;
  test::TempDir dir;
  const std::string command = "exec prlimit --fsize=16384 " + std::string(test::GameBinary()) +
                              " --headless --data-dir '" + dir.str() +
                              "' --quit-after 1 >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(fs::exists(dir.path() / "myLevels"));
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.starts_with(".saving-") || name == "myLevels.examples") << name;
  }
  EXPECT_NE(test::ReadFile(dir.path() / "console_log.txt").find("File too large"),
            std::string::npos);
}

}  // namespace
}  // namespace lm
