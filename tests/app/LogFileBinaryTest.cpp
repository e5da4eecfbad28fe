#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "support/EngineTest.h"
#include "support/GameBinary.h"

namespace lm {
namespace {

// The engine logs the removal of a save's leftover scratch file as it opens the data folder,
// before the game knows where its log file goes.
constexpr const char* kLeftoverScratchFile = ".saving-Ab12Cd";
const std::regex kFirstLines(R"(^Starting log on \d\d/\d\d/\d{4} \d\d:\d\d:\d\d\n)"
                             R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d: \[Log\] Removed 1 unfinished )"
                             R"(file\(s\) of an interrupted save\n\n)");

// Whatever the run starts with, it leaves a log of its own that begins with its first lines.
TEST(LogFileBinaryTest, EveryFirstSceneStartsTheLogAfreshWithTheLinesLoggedBeforeItOpened) {
  if (test::GameBinary() == nullptr) GTEST_SKIP() << test::kNoGameBinary;
  for (const char* args : {"", "--scene entry", "--scene main", "--scene loadGame",
                           "--scene mainMenu", "--scene levelBase", "--scene tutorialHub",
                           "--scene widgetGallery", "--level Hills", "--level Hills --edit"}) {
    SCOPED_TRACE(args);
    test::TempDir dir;
    test::WriteFile(dir.path() / "console_log.txt", "Starting log on an earlier run\n");
    test::WriteFile(dir.path() / kLeftoverScratchFile, "half a level");
    std::filesystem::create_directory(dir.path() / "myLevels");
    test::WriteFile(dir.path() / "myLevels" / "Hills.lvl", "\n[]\n");
    const std::string command = std::string(test::GameBinary()) + " --headless --data-dir '" +
                                dir.str() + "' --quit-after 0.5 " + args + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string log = test::ReadFile(dir.path() / "console_log.txt");
    EXPECT_TRUE(std::regex_search(log, kFirstLines)) << log;
    EXPECT_EQ(log.find("earlier run"), std::string::npos) << log;
    // A line of the run logged once the file is open follows.
    EXPECT_NE(log.find("[Log] No backend in the build settings: local backend in memory at"),
              std::string::npos)
        << log;
  }
}

}  // namespace
}  // namespace lm
