#include <gtest/gtest.h>

#include <cstdlib>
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

class StartupTest : public test::EngineTest {
 protected:
  StartupTest() { RegisterScenes(); }
};

TEST_F(StartupTest, EntryLeadsThroughMainToTheLoadingSceneWithTheRegistryFilled) {
  engine().LoadSceneNow(kEntryScene);
  Step();
  EXPECT_EQ(SceneManager::activeSceneName(), "main");
  Step();
  EXPECT_EQ(SceneManager::activeSceneName(), "loadGame");
  ASSERT_TRUE(Main::instance);
  ASSERT_TRUE(Global::instance);
  EXPECT_EQ(Global::KTRPersistentDataPath, dataDir().string());
  EXPECT_FALSE(Global::isMobilePlatform);
  EXPECT_TRUE(Global::loadLvlAsPlay);
  EXPECT_FALSE(Global::loadLvlData.sName.has_value());
}

TEST_F(StartupTest, ASecondMainDestroysItself) {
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
