#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameServices.h"
#include "content/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/SceneManager.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameSettings.h"
#include "framework/services/KTRGameText.h"
#include "framework/services/KTRMusicManager.h"
#include "framework/ui/PopUp.h"
#include "startup/GameCtrl.h"
#include "support/EngineTest.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlyFolder.h"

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

// A data folder that can't be written: the start still comes to an end, on the defaults, with
// one error line and one notice in the player's language.
class UnwritableDataFolderTest : public LoadingSceneTest {
 protected:
  void StartAndExpectOneNotice() {
    engine().LoadSceneNow("loadGame");
    ASSERT_TRUE(
        driver().StepUntil([] { return Global::gameText && Global::gameText->textLoaded; }, 30));
    KTRGameSettings& settings = *Global::gameSettings;
    EXPECT_TRUE(settings.settingsLoaded);
    EXPECT_TRUE(settings.saveFailed);
    EXPECT_EQ(settings.volumeMusic, 1.0f);
    EXPECT_EQ(settings.SettingsLine(), KTRGameSettings().SettingsLine()) << "the defaults";
    EXPECT_EQ(Global::gameText->getText("getTextFromID->play_Text"), "Spielen");
    Step(2);
    ASSERT_EQ(Notices().size(), 1u);
    const std::string told = Notices()[0]->text->text;
    EXPECT_EQ(told, Global::gameText->getText("getTextFromID->settingsNotSaved_Text"));
    EXPECT_NE(told.find("Einstellungen"), std::string::npos) << told;

    // Later saves fail as well; the player was told, and the log has the first failure.
    EXPECT_FALSE(settings.TrySaveSettings());
    StepSeconds(GameServices::kNoticeSeconds + 1.0);
    EXPECT_TRUE(Notices().empty()) << "the notice closes on its own";
    EXPECT_FALSE(settings.TrySaveSettings());
    Step(5);
    EXPECT_TRUE(Notices().empty()) << "and is not shown again";
    EXPECT_EQ(log_.Count(LogType::Error, "The settings can't be saved"), 1);
    EXPECT_EQ(log_.Count(LogType::Error), 1);
    EXPECT_EQ(log_.Count(LogType::Exception), 0);
  }
  static std::vector<PopUp*> Notices() { return FindObjectsOfType<PopUp>(); }
};

TEST_F(UnwritableDataFolderTest, AFullDisk) {
  test::FileSizeLimit full(0);
  StartAndExpectOneNotice();
}

TEST_F(UnwritableDataFolderTest, AReadOnlyFolder) {
  test::ReadOnlyFolder readOnly(dataDir());
  if (readOnly.Writable()) GTEST_SKIP() << "this machine can't make a folder read-only";
  StartAndExpectOneNotice();
}

TEST_F(UnwritableDataFolderTest, APathThatCantBeAFolder) {
  test::WriteFile(dataDir() / "file", "");
  engine().app().dataPath = (dataDir() / "file" / "data").string();
  StartAndExpectOneNotice();
}

}  // namespace
}  // namespace lm
