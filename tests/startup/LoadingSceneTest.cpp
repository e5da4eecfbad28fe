#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/GameServices.h"
#include "content/Scenes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/services/Global.h"
#include "framework/services/KTRAudioTransmitter.h"
#include "framework/services/KTRGameSettings.h"
#include "framework/services/KTRGameText.h"
#include "framework/services/KTRMusicManager.h"
#include "framework/ui/PopUp.h"
#include "framework/ui/ProgressBar.h"
#include "startup/GameCtrl.h"
#include "startup/TimeUICtrl.h"
#include "support/EngineTest.h"
#include "support/FileSizeLimit.h"
#include "support/ReadOnlyFolder.h"

namespace lm {
namespace {

GameObject* Root(const std::string& name) {
  for (GameObject* o : CurrentObjects().RootObjects()) {
    if (o->name() == name && !o->IsDestroyRequested()) return o;
  }
  return nullptr;
}

float Alpha(const GameObject* splash) {
  return splash->GetComponentInChildren<SpriteRenderer>()->color.a;
}

class LoadingSceneTest : public test::EngineTest {
 protected:
  static EngineConfig German() {
    EngineConfig c;
    c.language = SystemLanguage::German;
    return c;
  }
  LoadingSceneTest() : test::EngineTest(German()) {
    RegisterScenes();
    // The main menu's own content is not under test here.
    SceneManager::Register("mainMenu", [] {});
  }
  ~LoadingSceneTest() override { RegisterScenes(); }

  // The simulated time at which each phase was first seen, stepping frame by frame.
  std::map<std::string, double> RunStartUp(double seconds) {
    std::map<std::string, double> seen;
    const auto mark = [&](const std::string& phase, bool now) {
      if (now && !seen.contains(phase)) seen[phase] = driver().simulatedSeconds();
    };
    engine().LoadSceneNow("loadGame");
    while (driver().simulatedSeconds() < seconds) {
      const GameObject* studio = Root("StudioSplash");
      const GameObject* title = Root("TitleSplash");
      mark("studio shown", studio != nullptr && Alpha(studio) == 1.0f);
      mark("studio fading", studio != nullptr && Alpha(studio) < 1.0f);
      mark("studio gone", seen.contains("studio shown") && studio == nullptr);
      const KTRAudioTransmitter* jingle =
          Global::gameCtrl ? Global::gameCtrl.As<GameCtrl>()->audioJingle.Get() : nullptr;
      mark("jingle playing", jingle != nullptr && jingle->getIsPlaying());
      if (jingle != nullptr) jingleLength_ = jingle->audioTrack->clip()->length();
      mark("title faded in", title != nullptr && Alpha(title) == 1.0f);
      mark("load bar", Root("LoadBar") != nullptr);
      mark("main menu", SceneManager::activeSceneName() == "mainMenu");
      mark("jingle gone",
           seen.contains("jingle playing") && !Global::gameCtrl.As<GameCtrl>()->audioJingle);
      Step();
    }
    return seen;
  }

  double jingleLength_ = 0.0;
};

TEST_F(LoadingSceneTest, SplashesJingleLoadBarAndMainMenuComeInOrderAtTheirTimes) {
  const std::map<std::string, double> seen = RunStartUp(6.0);
  const double frame = driver().frameSeconds();
  const auto at = [&](const char* phase) {
    EXPECT_TRUE(seen.contains(phase)) << phase;
    return seen.contains(phase) ? seen.at(phase) : -1.0;
  };
  EXPECT_NEAR(at("studio shown"), 0.0, frame);
  // 0.1 + 1.2 seconds shown, 0.25 fading, then 0.1 before the jingle and the title.
  EXPECT_NEAR(at("studio fading"), 1.3, 2 * frame);
  EXPECT_NEAR(at("studio gone"), 1.55, 2 * frame);
  EXPECT_NEAR(at("jingle playing"), 1.65, 3 * frame);
  EXPECT_NEAR(at("title faded in"), 1.9, 3 * frame);
  // The texts are loaded by then, so the bar comes at once and runs at 70 percent a second.
  EXPECT_NEAR(at("load bar"), 1.9, 2 * frame);
  EXPECT_NEAR(at("main menu"), 1.9 + 100.0 / 70.0, 3 * frame);
  // The jingle outlasts the loading; its object goes when it ends, in the main menu.
  const double jingle = jingleLength_;
  EXPECT_GT(1.65 + jingle, at("main menu"));
  EXPECT_NEAR(at("jingle gone"), at("jingle playing") + jingle, 3 * frame);

  ASSERT_TRUE(Global::gameCtrl && Global::musicManager && Global::gameSettings);
  EXPECT_EQ(Global::gameText->getText("getTextFromID->play_Text"), "Spielen");
  EXPECT_EQ(Global::FormatTimeRemain(std::chrono::seconds(61)), "1\u00a0Min. 2\u00a0Sek.");
  KTRMusicManager& music = *Global::musicManager;
  ASSERT_EQ(music.audioTracks.size(), 3u);
  EXPECT_TRUE(music.getIsClipPlaying(music.musicClips.at(0)));
  EXPECT_FALSE(Global::isMobilePlatform);
  EXPECT_EQ(Application::targetFrameRate(), -1) << "a desktop keeps the engine's rate";
  for (const test::LogLine& line : log_.lines())
    EXPECT_TRUE(line.type == LogType::Log) << line.message;
}

TEST_F(LoadingSceneTest, TheTimePanelNeverShowsAndTheServicesOutliveTheLoadingScene) {
  engine().LoadSceneNow("loadGame");
  const Ref<TimeUICtrl> panel = Global::gameCtrl.As<GameCtrl>()->timeUICtrl;
  ASSERT_TRUE(panel) << "built with the scene";
  Step();
  EXPECT_FALSE(panel);
  SceneManager::Register("elsewhere", [] {});
  SceneManager::LoadScene("elsewhere");
  Step(2);
  EXPECT_TRUE(Global::gameCtrl);
  EXPECT_TRUE(Global::gameSettings);
  EXPECT_TRUE(Global::gameText);
  EXPECT_TRUE(Global::musicManager);
  EXPECT_EQ(test::ReadFile(dataDir() / "settings.txt").rfind("{\"volMusic\":1,", 0), 0u);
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
  if (!test::FileSizeLimit::Available()) GTEST_SKIP() << "no file size limit here";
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
