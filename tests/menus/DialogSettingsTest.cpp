/*
 * Drives the settings dialog through simulated pointer input and checks what reaches the shared
 * game settings, the settings file, the music tracks and the URL opener. The fixture sets known
 * volumes and captures opened URLs before a test opens the dialog. Tests then press, move and
 * release in world coordinates, or click a button, and step frames so the dialog can react. The
 * personal-data test also controls when each fetch is answered, so the waiting state can be
 * observed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/object/ObjectStore.h"
#include "framework/services/GameHost.h"
#include "framework/services/Global.h"
#include "framework/services/KTRGameSettings.h"
#include "framework/services/KTRMusicManager.h"
#include "framework/ui/DialogScene.h"
#include "framework/ui/KTRButton3D.h"
#include "framework/ui/KTRSlider.h"
#include "menus/DialogSettings.h"

namespace lm {
namespace {

class DialogSettingsTest : public test::DialogScene {
 protected:
  DialogSettingsTest() {
    // Set before a test opens the dialog, which takes its slider positions from these. The values
    // differ, so a slider tied to the wrong volume fails the test.
    Global::gameSettings->volumeMusic = 0.25f;
    Global::gameSettings->volumeSFX = 0.75f;
    engine().app().urlOpener = [this](std::string_view url) { opened.emplace_back(url); };
  }
  std::string SettingsFile() const { return test::ReadFile(dataDir() / "settings.txt"); }
  // The dialog's button that asks for the personal-data page.
  static KTRButton3D& VendorButton(const DialogSettings& dialog) {
    for (KTRButton3D* b : dialog.gameObject().GetComponentsInChildren<KTRButton3D>()) {
      if (b->function == "OnBtnManageVendor") return *b;
    }
    throw std::runtime_error("no personal-data button");
  }
  // Asks for activeInHierarchy, so a spinner under an inactive parent counts as hidden too.
  static bool SpinnerShown(const DialogSettings& d) {
    return d.loadingIconVendorData->gameObject().activeInHierarchy();
  }

  std::vector<std::string> opened;
};

TEST_F(DialogSettingsTest, OpeningPutsTheSlidersAtTheVolumesAndATapOnTheBackdropCloses) {
  DialogSettings* dialog = OpenSettings();
  EXPECT_NEAR(dialog->sliderMusic->GetSliderValue(), 0.25f, 1e-5f);
  EXPECT_NEAR(dialog->sliderSFX->GetSliderValue(), 0.75f, 1e-5f);
  EXPECT_EQ(dialog->sliderMusic->useCamera, camera_);
  EXPECT_EQ(dialog->sliderSFX->useCamera, camera_);
  EXPECT_EQ(Global::gameCtrl->OpenDialog(), dialog);

  // The Ref turns false once the dialog is destroyed, which a raw pointer could not show.
  const Ref<DialogSettings> open = dialog;
  PressAt({0.0f, 0.5f});  // on the panel between the widgets
  ReleaseAt({0.0f, 0.5f});
  Step();
  EXPECT_TRUE(open) << "the panel itself does not close the dialog";
  PressAt({7.0f, 4.0f});  // the backdrop, beside the panel
  MoveTo({0.0f, 0.5f});   // and a release after sliding off closes it as well
  ReleaseAt({0.0f, 0.5f});
  EXPECT_EQ(Global::gameCtrl->OpenDialog(), nullptr);
  Step();
  EXPECT_FALSE(open);
}

TEST_F(DialogSettingsTest, DraggingTheMusicKnobSetsTheVolumeEachFrameAndSavesOnceOnRelease) {
  StepSeconds(4.5);  // past the splashes and the music's fade-in, which holds its own volume
  DialogSettings* dialog = OpenSettings();
  KTRSlider& music = *dialog->sliderMusic;
  // A mark in place of the file shows whether anything writes it.
  const std::string mark = "untouched\n";
  test::WriteFile(dataDir() / "settings.txt", mark);
  // Read once, so every offset below counts from the press point.
  const glm::vec2 knob = World(music);
  PressAt(knob);
  std::vector<float> volumes;
  for (int i = 1; i <= 5; ++i) {
    MoveTo(knob + glm::vec2(0.2f * static_cast<float>(i), 0.0f));
    volumes.push_back(Global::gameSettings->volumeMusic);
    EXPECT_EQ(SettingsFile(), mark) << "frame " << i;
  }
  // Compares neighbouring frames, so the first move from the press point is not measured. Each 0.2
  // step adds about 0.056; from 0.25, five steps end near 0.53, clear of the upper limit.
  for (size_t i = 1; i < volumes.size(); ++i)
    EXPECT_NEAR(volumes[i] - volumes[i - 1], 0.2f / 3.6f, 1e-4f) << i;
  for (const Ref<AudioSource>& track : Global::musicManager->audioTracks)
    EXPECT_NEAR(track->volume, volumes.back(), 1e-5f) << "the music follows at once";
  EXPECT_NEAR(Global::gameSettings->volumeSFX, 0.75f, 1e-6f);

  // The same point as the fifth move (5 x 0.2), so the release brings no further change.
  ReleaseAt(knob + glm::vec2(1.0f, 0.0f));
  const std::string saved = SettingsFile();
  EXPECT_NE(saved, mark);
  EXPECT_EQ(saved, Global::gameSettings->SettingsLine() + "\n");
  test::WriteFile(dataDir() / "settings.txt", mark);
  Step(5);
  EXPECT_EQ(SettingsFile(), mark) << "once";

  // The other knob sets the sound-effect volume.
  PressAt(World(*dialog->sliderSFX));
  // 3.6 units is the slider's whole travel: 0.75 - 1 would be -0.25, so the result must be held at
  // exactly 0.
  MoveTo(World(*dialog->sliderSFX) - glm::vec2(3.6f, 0.0f));
  EXPECT_EQ(Global::gameSettings->volumeSFX, 0.0f);
  ReleaseAt({0.0f, 0.0f});
  // The comma in the pattern keeps a value such as 0.25 from matching.
  EXPECT_NE(SettingsFile().find("\"volSFX\":0,"), std::string::npos) << SettingsFile();
}

TEST_F(DialogSettingsTest, ThePersonalDataPageIsFetchedOneAtATimeAndOpenedInTheBrowser) {
  auto& privacy = engine().AddSystem<test::HeldDataPrivacy>();
  DialogSettings* dialog = OpenSettings();
  KTRButton3D& button = VendorButton(*dialog);
  EXPECT_FALSE(SpinnerShown(*dialog));
  Click(button);
  EXPECT_TRUE(SpinnerShown(*dialog));
  EXPECT_TRUE(dialog->loadingIconVendorData->isPlaying);
  Click(button);
  EXPECT_EQ(privacy.fetches(), 1u) << "one fetch at a time";

  privacy.Succeed("https://studio.example/my-data");
  Step();
  EXPECT_EQ(opened, std::vector<std::string>{"https://studio.example/my-data"});
  EXPECT_FALSE(SpinnerShown(*dialog));
  EXPECT_FALSE(dialog->isGettingVendorLink);

  Click(button);
  EXPECT_EQ(privacy.fetches(), 2u) << "the button works again";
  EXPECT_TRUE(SpinnerShown(*dialog));
  // Emptied here so that the check below sees just the lines logged from the failure on.
  log_.Clear();
  privacy.Fail("offline: token abc");
  Step();
  EXPECT_FALSE(SpinnerShown(*dialog));
  EXPECT_FALSE(dialog->isGettingVendorLink);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(log_.lines().empty()) << "the reason is neither shown nor logged";

  // An answer that comes after the dialog has gone reaches nobody.
  Click(button);
  // The third fetch is still pending when the dialog closes, and the count of 1 below is the page
  // from the first fetch.
  dialog->Close();
  Step();
  privacy.Succeed("https://studio.example/late");
  Step();
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace lm
