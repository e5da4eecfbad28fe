/*
 * Drives the level scene with injected keys, taps and touches, and checks how its dialogs answer
 * them and how they fit the screen. Each test opens a level, either straight into play or into the
 * editor (a test play is then started from there by its button), brings a dialog or a pause up,
 * steps frames and reads the state of the screen, the character and the menu. Input takes effect
 * only as frames are stepped, so a Step lies between an action and its check. The size tests reuse
 * the same fixture on phones of several sizes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "framework/ui/DialogBgCreator.h"
#include "framework/ui/ScreenLayout.h"
#include "levelscene/LevelAssetUI.h"
#include "levelscene/LevelSceneFixture.h"

namespace lm {
namespace {

using test::LevelOf;

class LevelSceneDialogsTest : public test::LevelSceneFixture {
 protected:
  using LevelSceneFixture::LevelSceneFixture;

  // Press and release each get a frame of their own, so the press is seen while the key is down
  // and the next call counts as a new press.
  void Back() {
    engine().input().QueueKey(KeyCode::Escape, true);
    Step();
    engine().input().QueueKey(KeyCode::Escape, false);
    Step();
  }
  // Ground and a door but no LevelStart: starting a play on it brings up dialogNoStart.
  static std::string NoStartLevel() {
    return LevelOf({{PieceId::GroundTop, 0, -3}, {PieceId::LevelEnd, 3, -2}});
  }
};

// Back with no dialog open: the editor goes to the main menu, a play pauses and resumes, and a
// test play does the same, its pause leading back to the editor.
TEST_F(LevelSceneDialogsTest, BackGoesBackAScreenOrPausesAPlay) {
  Open(test::GapLevel(), false);
  Back();
  Step();
  EXPECT_TRUE(MenuLoaded());

  for (const bool testPlay : {false, true}) {
    SCOPED_TRACE(testPlay ? "a test play" : "a play");
    Open(test::GapLevel(), !testPlay);
    if (testPlay) TapButton("OnBtnTestPlay");
    Step(10);
    // Looked up only now, as the editor has no character; the same one is then followed through
    // pause and resume.
    const Ref<Character> hero = Hero();
    ASSERT_TRUE(hero);
    Back();
    EXPECT_TRUE(Screen().GetIsPaused());
    EXPECT_FALSE(hero->GetMovementActive());
    Back();
    EXPECT_FALSE(Screen().GetIsPaused());
    // The pause flag drops at once, but movement returns only after the resume delay; the extra
    // 0.1 s steps past its end.
    StepSeconds(UICtrl::kResumeDelay + 0.1);
    EXPECT_TRUE(hero->GetMovementActive());
    EXPECT_FALSE(MenuLoaded());
  }
  // Goes on from the loop's last pass, so the test play has to come second there: this press
  // pauses it again, which brings up the exit button tapped next.
  Back();
  TapButton("OnBtnPauseExit");
  Step();
  EXPECT_TRUE(Screen().GetIsCreate()) << "the test play's way back is the editor";
  EXPECT_FALSE(MenuLoaded());
}

// Back presses each dialog's way out, once: the win panel's exit, the missing start's way back
// (to the editor when the refused play was a test play) and the pause's resume.
TEST_F(LevelSceneDialogsTest, BackPressesTheWayOutOfEachDialog) {
  const struct {
    const char* what;
    std::optional<std::string> level;
    bool asPlay;
    std::function<void()> show;
    // A function, like `show`, because the table is built before any level is opened; both look
    // the screen up when called.
    std::function<GameObject*()> dialog;
    bool menu;    // the main menu loads
    bool editor;  // the editor shows
  } cases[] = {
      {"the pause", test::GapLevel(), true, [] { Screen().OnBtnPause(); },
       [] { return Screen().dialogPause.Get(); }, false, false},
      {"the win of a play", test::GapLevel(), true, [] { Hero()->OnTriggerLevelEnd(); },
       [] { return Screen().dialogWin.Get(); }, true, false},
      {"the win of a test play", test::GapLevel(), false,
       [this] {
         TapButton("OnBtnTestPlay");
         Hero()->OnTriggerLevelEnd();
       },
       [] { return Screen().dialogWin.Get(); }, false, true},
      {"the missing start", NoStartLevel(), true, [] {},
       [] { return Screen().dialogNoStart.Get(); }, true, false},
      {"the missing start of a test play", NoStartLevel(), false,
       [this] { TapButton("OnBtnTestPlay"); }, [] { return Screen().dialogNoStart.Get(); }, false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.level, c.asPlay);
    c.show();
    Step();
    // Back also acts with no dialog open, so without this check a row could pass although its
    // dialog never came up.
    ASSERT_TRUE(c.dialog()->activeSelf());
    const bool playing = Screen().GetIsPlay();
    Back();
    Step();
    ASSERT_EQ(MenuLoaded(), c.menu);
    // The checks below read the level scene's own objects, so a row that ends in the menu is done
    // here.
    if (c.menu) continue;
    EXPECT_FALSE(c.dialog()->activeSelf());
    EXPECT_EQ(Screen().GetIsCreate(), c.editor);
    // Only the pause row gets this far: it leads neither to the menu nor to the editor.
    if (!c.editor) {
      EXPECT_EQ(Screen().GetIsPlay(), playing) << "resumed, not left";
    }
  }
}

// The thumbnail's confirmation holds the editor: neither a drag on the palette nor a tap on the
// editor's buttons or on the level reaches them.
TEST_F(LevelSceneDialogsTest, NothingUnderADialogTakesAFinger) {
  Open(test::GapLevel(), false);
  UICtrl& ui = Screen();
  // Calling the handler directly raises the confirmation without a screenshot being asked for.
  Thumbnails().OnScreenshotTaken();
  Step();
  ASSERT_TRUE(Thumbnails().dialogScreenshot->activeSelf());
  const auto entries = FindObjectsOfType<LevelAssetUI>();
  const LevelAssetUI& entry = *entries.at(1);
  const glm::vec2 start = Pixel(entry);
  Touch(0, start, TouchPhase::Began);
  Step();
  // Ten moves of 20 pixels, a frame each, end at 200, where the finger also lifts, so the release
  // adds no movement.
  for (int i = 1; i <= 10; ++i) {
    Touch(0, start + glm::vec2(0.0f, 20.0f * static_cast<float>(i)), TouchPhase::Moved);
    Step();
  }
  Touch(0, start + glm::vec2(0.0f, 200.0f), TouchPhase::Ended);
  Step(2);
  // A scrolled palette would carry the entry along, changing its place on the screen.
  EXPECT_FLOAT_EQ(Pixel(entry).y, start.y) << "the palette scrolled";
  EXPECT_FALSE(Palette().selectedAssetUI);

  const size_t pieces = Manager().levelAssets.size();
  for (const char* function : {"OnBtnCreateExit", "OnBtnUndo", "OnBtnTestPlay", "OnBtnZoom"}) {
    SCOPED_TRACE(function);
    TapButton(function);
    Step();
    EXPECT_FALSE(MenuLoaded());
    EXPECT_TRUE(ui.GetIsCreate());
    EXPECT_EQ(Hero(), nullptr);
  }
  EXPECT_EQ(Manager().levelAssets.size(), pieces);
  // The dialog must also outlast the taps: none of them may close it.
  EXPECT_TRUE(Thumbnails().dialogScreenshot->activeSelf());
}

struct ScreenCase {
  glm::ivec2 size;
};

class LevelDialogSizeTest : public LevelSceneDialogsTest,
                            public testing::WithParamInterface<ScreenCase> {
 protected:
  // Only this class's TEST_P runs once per size; the TEST_F tests above belong to the base fixture
  // and aren't repeated.
  LevelDialogSizeTest()
      : LevelSceneDialogsTest(test::Phone(GetParam().size.x, GetParam().size.y)) {}
};

// Each dialog's buttons are a thumb high and wide at least, and its panel lies on the screen.
TEST_P(LevelDialogSizeTest, EveryDialogButtonIsThumbSizedAndTheDialogFits) {
  Open(test::GapLevel(), true);
  const float thumb = ScreenLayout::ThumbPixels();
  const glm::vec2 screen(Screen::width(), Screen::height());
  UICtrl& ui = Screen();
  // The dialogs are switched on directly, one at a time, and each is hidden again before the next,
  // so one opened level serves all four.
  for (GameObject* dialog : {ui.dialogPause.Get(), ui.dialogWin.Get(), ui.dialogNoStart.Get(),
                             Thumbnails().dialogScreenshot.Get()}) {
    SCOPED_TRACE(dialog->name());
    dialog->SetActive(true);
    Step();
    const Camera& cam = CameraOf(*dialog);
    const auto buttons = dialog->GetComponentsInChildren<KTRButton3D>();
    // With no buttons found, the loop below would check nothing and still pass.
    EXPECT_FALSE(buttons.empty());
    for (const KTRButton3D* button : buttons) {
      SCOPED_TRACE(button->function);
      const Bounds b = button->inputCollider->WorldBox().WorldBounds();
      const glm::vec2 lo(cam.WorldToScreenPoint(b.min));
      const glm::vec2 hi(cam.WorldToScreenPoint(b.max));
      // Half a pixel is allowed for rounding: with a thumb of 100 pixels, 99.5 passes and 99.4
      // fails.
      EXPECT_GE(hi.x - lo.x, thumb - 0.5f) << "narrower than a thumb";
      EXPECT_GE(hi.y - lo.y, thumb - 0.5f) << "lower than a thumb";
    }
    const DialogBgCreator& panel = *dialog->GetComponentInChildren<DialogBgCreator>();
    // The size is the full width and height around the panel's position: 8 by 6 at the origin
    // spans (-4, -3) to (4, 3).
    const glm::vec3 half(panel.size * 0.5f, 0.0f);
    const glm::vec2 lo(cam.WorldToScreenPoint(panel.transform().position() - half));
    const glm::vec2 hi(cam.WorldToScreenPoint(panel.transform().position() + half));
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(lo, glm::vec2(0.0f))) &&
                glm::all(glm::lessThanEqual(hi, screen)))
        << "off the screen";
    dialog->SetActive(false);
  }
}

// Three upright sizes, then two sideways. No name function is given, so gtest names the cases by
// index (3 is 2400x1080), and a size inserted earlier shifts the later names.
INSTANTIATE_TEST_SUITE_P(Phones, LevelDialogSizeTest,
                         testing::Values(ScreenCase{{390, 844}}, ScreenCase{{720, 1280}},
                                         ScreenCase{{1080, 2400}}, ScreenCase{{2400, 1080}},
                                         ScreenCase{{1280, 720}}));

}  // namespace
}  // namespace lm
