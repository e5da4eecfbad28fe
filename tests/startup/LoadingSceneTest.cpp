#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/SceneManager.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameSettings.h"
#include "framework/services/KTRGameText.h"
#include "framework/services/KTRMusicManager.h"
#include "startup/GameCtrl.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class LoadingSceneTest : public test::EngineTest {
 protected:
  static EngineConfig German() {
    EngineConfig c;
    c.language = SystemLanguage::German;
    return c;
  }
  LoadingSceneTest() : test::EngineTest(German()) { RegisterScenes(); }
};

TEST_F(LoadingSceneTest, CarriesTheServicesWritesTheDefaultsAndStartsTheMusic) {
  engine().LoadSceneNow("loadGame");
  ASSERT_TRUE(
      driver().StepUntil([] { return Global::gameText && Global::gameText->textLoaded; }, 10));
  ASSERT_TRUE(Global::gameCtrl);
  ASSERT_TRUE(Global::gameSettings);
  ASSERT_TRUE(Global::musicManager);
  EXPECT_TRUE(Global::gameSettings->settingsLoaded);
  EXPECT_EQ(test::ReadFile(dataDir() / "settings.txt").rfind("{\"volMusic\":1,", 0), 0u);
  EXPECT_EQ(Global::gameText->getText("getTextFromID->play_Text"), "Spielen");
  Step(2);
  EXPECT_EQ(Global::FormatTimeRemain(std::chrono::seconds(61)), "1\u00a0Min. 2\u00a0Sek.");
  KTRMusicManager& music = *Global::musicManager;
  ASSERT_EQ(music.audioTracks.size(), 3u);
  EXPECT_TRUE(music.getIsClipPlaying(music.musicClips.at(0)));
  EXPECT_EQ(log_.Count(LogType::Warning), 0);
  EXPECT_EQ(log_.Count(LogType::Error), 0);
}

TEST_F(LoadingSceneTest, TheServicesOutliveTheLoadingScene) {
  SceneManager::Register("elsewhere", [] {});
  engine().LoadSceneNow("loadGame");
  Step(3);
  SceneManager::LoadScene("elsewhere");
  Step(2);
  EXPECT_TRUE(Global::gameCtrl);
  EXPECT_TRUE(Global::gameSettings);
  EXPECT_TRUE(Global::gameText);
  EXPECT_TRUE(Global::musicManager);
}

}  // namespace
}  // namespace lm
