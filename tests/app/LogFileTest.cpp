#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/LogFile.h"
#include "engine/core/Debug.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

const std::regex kTime(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)");

// The file with every time in it written as T.
std::string WithoutTimes(const std::string& file) {
  return std::regex_replace(file, kTime, "T");
}

TEST(LogFileTest, LinesLoggedBeforeItOpensFollowTheStartLineAndEveryLineKeepsItsFormat) {
  test::TempDir dir;
  LogFile log;
  Debug::LogError("The data folder /nowhere can't be made: it is no folder");
  {
    Debug::Context context("Noisy.Update (on \"noisy\")");
    Debug::LogWarning("from a hook");
  }
  log.Open(dir.str());
  Debug::Log("Can't save level because it doesn't have a name");
  EXPECT_EQ(log.path(), dir.str() + "/console_log.txt");
  EXPECT_EQ(WithoutTimes(test::ReadFile(dir.path() / "console_log.txt")),
            "Starting log on T\n"
            "T: [Error] The data folder /nowhere can't be made: it is no folder\n\n"
            "T: [Warning] from a hook\nat Noisy.Update (on \"noisy\")\n"
            "T: [Log] Can't save level because it doesn't have a name\n\n");
}

TEST(LogFileTest, ARunReplacesThePreviousRunsFileAndTakesNoLineAfterItEnds) {
  test::TempDir dir;
  test::WriteFile(dir.path() / "console_log.txt", "Starting log on an earlier run\n");
  {
    LogFile log;
    log.Open(dir.str());
    Debug::Log("this run");
  }
  Debug::Log("after the run");
  EXPECT_EQ(WithoutTimes(test::ReadFile(dir.path() / "console_log.txt")),
            "Starting log on T\nT: [Log] this run\n\n");
}

}  // namespace
}  // namespace lm
