#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "content/Scenes.h"
#include "engine/core/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "framework/services/Global.h"
#include "startup/Main.h"
#include "support/EngineTest.h"
#include "support/GameBinary.h"

namespace lm {
namespace {

const std::regex kTime(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)");

class StartupTest : public test::EngineTest {
 protected:
  StartupTest() {
    RegisterScenes();
    Global::KTRPersistentDataPath.clear();
    // As a new process starts: an earlier test of this process may have handed over a level.
    Global::loadLvlData = {};
    Global::loadLvlAsPlay = true;
  }
  std::string LogFile() const { return test::ReadFile(dataDir() / "console_log.txt"); }
};

TEST_F(StartupTest, EntryLeadsThroughMainToTheLoadingSceneWithTheRegistryFilled) {
  engine().LoadSceneNow(kEntryScene);
  Step();
  EXPECT_EQ(SceneManager::activeSceneName(), "main");
  Step();
  EXPECT_EQ(SceneManager::activeSceneName(), "loadGame");
  ASSERT_TRUE(Main::instance);
  EXPECT_EQ(Main::instance->logFilePath, dataDir().string() + "/console_log.txt");
  ASSERT_TRUE(Global::instance);
  EXPECT_EQ(Global::KTRPersistentDataPath, dataDir().string());
  EXPECT_FALSE(Global::isMobilePlatform);
  EXPECT_TRUE(Global::loadLvlAsPlay);
  EXPECT_FALSE(Global::loadLvlData.sName.has_value());
}

TEST_F(StartupTest, LogFileStartsWithTheStartLineAndRecordsEachLineInItsFormat) {
  engine().LoadSceneNow("main");
  Step();
  Debug::LogWarning("Can't save level because it doesn't have a name");
  const std::string log = LogFile();
  std::smatch m;
  ASSERT_TRUE(std::regex_search(log, m, std::regex(R"(^Starting log on (\S+ \S+)\n)")));
  EXPECT_TRUE(std::regex_match(m[1].str(), kTime));
  // The start line goes into the file once: the hook is installed after it is logged.
  EXPECT_EQ(log.find("Starting log on", 1), std::string::npos);
  const std::regex warning(
      R"(\n(\S+ \S+): \[Warning\] Can't save level because it doesn't have a name\n\n$)");
  ASSERT_TRUE(std::regex_search(log, m, warning)) << log;
  EXPECT_TRUE(std::regex_match(m[1].str(), kTime));
}

TEST_F(StartupTest, StackTracesOfEngineLinesFollowTheMessage) {
  engine().LoadSceneNow("main");
  Step();
  class Noisy : public Component {
    LM_COMPONENT(Noisy, Component)

   protected:
    void Update() override { Debug::LogError("from a hook"); }
  };
  CreateGameObject("noisy")->AddComponent<Noisy>();
  Step(2);
  EXPECT_NE(LogFile().find("[Error] from a hook\nat Noisy.Update (on \"noisy\")\n"),
            std::string::npos);
}

TEST_F(StartupTest, ASecondMainDestroysItselfAndTheFirstKeepsLogging) {
  engine().LoadSceneNow("main");
  Step(2);
  const Main* first = Main::instance.Get();
  engine().LoadSceneNow("main");
  Step(2);
  EXPECT_EQ(Main::instance.Get(), first);
  int mains = 0;
  for (GameObject* o : CurrentObjects().RootObjects())
    mains += o->GetComponent<Main>() != nullptr;
  EXPECT_EQ(mains, 1);
  Debug::Log("still here");
  EXPECT_NE(LogFile().find("[Log] still here\n"), std::string::npos);
}

TEST(StartupRestartTest, AStartRecreatesTheLogFile) {
  test::TempDir dir;
  for (const char* marker : {"first run", "second run"}) {
    EngineConfig config;
    config.dataDir = dir.str();
    config.echoLog = false;
    Engine engine(config);
    HeadlessDriver driver(engine);
    RegisterScenes();
    engine.LoadSceneNow("main");
    driver.Step();
    Debug::Log(marker);
  }
  const std::string log = test::ReadFile(dir.path() / "console_log.txt");
  EXPECT_EQ(log.rfind("Starting log on", 0), 0u);
  EXPECT_EQ(log.find("first run"), std::string::npos);
  EXPECT_NE(log.find("second run"), std::string::npos);
}

TEST(StartupBinaryTest, HeadlessRunQuitsAfterTheGivenTimeAndLeavesTheLogFile) {
  if (test::GameBinary() == nullptr) GTEST_SKIP() << test::kNoGameBinary;
  test::TempDir dir;
  const std::string command = std::string(test::GameBinary()) + " --headless --data-dir '" +
                              dir.str() + "' --quit-after 1 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string log = test::ReadFile(dir.path() / "console_log.txt");
  EXPECT_EQ(log.rfind("Starting log on ", 0), 0u) << log;
}

TEST(StartupBinaryTest, BadCommandLineIsRefusedWithUsage) {
  if (test::GameBinary() == nullptr) GTEST_SKIP() << test::kNoGameBinary;
  for (const char* args : {"--size 12", "--quit-after soon", "--language klingon", "--bogus"}) {
    const std::string command = std::string(test::GameBinary()) + " " + args + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args;
  }
}

}  // namespace
}  // namespace lm
