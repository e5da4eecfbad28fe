/*
 * Drives the level scene through the fixture's queued touches and keys, then checks what the
 * scene's components, cameras and log show. A test starts with Open, which rebuilds the scene from
 * a level text in play or edit mode, so it must come before the accessors such as Screen or Hero
 * are used. Input is only queued, and it takes effect when frames are stepped, which is why taps,
 * holds and timed waits are split by steps. Two variants of the fixture run the same scene with a
 * desktop configuration and in several languages on an upright phone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/sdl/RenderSystem.h"
#include "engine/sdl/SurfaceTarget.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/BackKey.h"
#include "framework/ui/InputReceiver.h"
#include "framework/ui/KTRButton3D.h"
#include "framework/ui/ScrollZone.h"
#include "levelscene/LevelAssetUI.h"
#include "levelscene/LevelSceneFixture.h"
#include "levelscene/LevelScreenFit.h"
#include "play/CharInput.h"
#include "play/CharacterFeel.h"
#include "play/RestOnGround.h"

namespace lm {
namespace {

using test::LevelOf;
using test::Phone;

// The using line inherits the constructors, so a derived fixture can hand over another
// configuration while the tests here get the default phone of 1280 by 720.
class LevelSceneTest : public test::LevelSceneFixture {
 protected:
  using LevelSceneFixture::LevelSceneFixture;

  // Steps until the character's feet have passed x, or a few seconds have gone.
  bool RunUntil(float x) {
    // The result is false when 300 frames pass without reaching x, so callers assert on it instead
    // of going on from a wrong place.
    return driver().StepUntil([&] { return Feet().x >= x; }, 300);
  }
  // Reads the whole log gathered so far, so it belongs at a test's end. It adds a failure per line
  // rather than stopping, so that one run lists each error with its stack trace. Warnings pass.
  void ExpectNoErrors() {
    for (const auto& line : log_.lines()) {
      if (line.type == LogType::Error || line.type == LogType::Exception)
        ADD_FAILURE() << line.message << "\n" << line.stackTrace;
    }
  }
};

// Finger 1 stays on the right button from the first run to the win while finger 2 jumps, as two
// thumbs would.
TEST_F(LevelSceneTest, APlayedLevelIsWonByRunningAndJumpingTheGapAndTheWinExitLoadsTheMainMenu) {
  Open(test::GapLevel(), true);
  UICtrl& ui = Screen();
  ASSERT_NE(Hero(), nullptr);
  EXPECT_TRUE(ui.GetIsPlay());
  EXPECT_TRUE(ui.playParent->activeSelf());
  EXPECT_FALSE(ui.createParent->activeSelf());
  EXPECT_EQ(Feet(), glm::vec3(-6.0f, -2.5f, 0.0f)) << "on the bottom edge of the start's box";
  for (const Ref<LevelAsset>& piece : Manager().levelAssets) {
    // Pieces take presses only for the editor, so in play neither the relay on the collider nor
    // the link to the editor may be set.
    EXPECT_EQ(piece->colliderObj->GetComponent<InputReceiver>(), nullptr) << "no piece to press";
    EXPECT_FALSE(piece->lvlCreateMngr);
  }

  // Both running buttons down: right wins.
  Hold(0, *ui.charInputMoveL);
  // A finger number of its own keeps this touch apart from the one on the left button, so both are
  // down in the same frames.
  Hold(1, *ui.charInputMoveR);
  Step(10);
  EXPECT_GT(Hero()->GetVelocityX(), 0.0f);
  Lift(0, *ui.charInputMoveL);
  // The last ground cell before the gap is centred at 3 and spans 2.5 to 3.5, so the jump is
  // pressed over that cell, with up to one cell of ground left.
  ASSERT_TRUE(RunUntil(2.5f)) << Feet().x;  // the gap begins at 3.5
  Hold(2, *ui.charInputJump);
  Step(8);
  Lift(2, *ui.charInputJump);
  ASSERT_TRUE(driver().StepUntil([&] { return ui.dialogWin->activeSelf(); }, 300)) << Feet().x;
  EXPECT_FALSE(Hero()->GetMovementActive()) << "stopped at the door for good";
  EXPECT_GT(Feet().x, 15.0f);
  // The ground's top is at -3 + 0.5 = -2.5, and the limit leaves 0.1 for contact tolerance.
  EXPECT_GT(Feet().y, -2.6f) << "over the gap, never into it";
  Lift(1, *ui.charInputMoveR);
  Step(30);
  EXPECT_TRUE(ui.animWin->IsInState("Shown")) << "the dialog has popped open";
  EXPECT_EQ(ui.animWin->transform().localScale(), glm::vec3(1.0f));

  // TapButton uses finger 0, which is free again since the left button was let go. A level opened
  // for play leaves to the main menu, whereas a test play goes back to the editor.
  TapButton("OnBtnWinExit");
  Step();
  EXPECT_TRUE(MenuLoaded());
  ExpectNoErrors();
}

// Running into the gap without a jump: the character falls below the level and is put back
// on the start, standing, with the camera on it; play goes on.
TEST_F(LevelSceneTest, ACharacterThatFallsOffTheLevelStartsAgainAtTheStart) {
  // The start and the camera's place are taken before any input, as the reference for the return
  // further down.
  Open(test::GapLevel(), true);
  UICtrl& ui = Screen();
  ASSERT_NE(Hero(), nullptr);
  const glm::vec3 start = Feet();
  const glm::vec3 view = Manager().charFollowCam->transform().position();
  Hold(1, *ui.charInputMoveR);
  // The lowest ground cells are centred at -4 and end at -4.5, so feet below -6 are past the
  // level's underside and no longer on any piece.
  ASSERT_TRUE(driver().StepUntil([&] { return Feet().y < -6.0f; }, 300)) << "into the gap";
  Lift(1, *ui.charInputMoveR);
  // Element 0 is the low corner of the level's extent, so the fall ends fallDepth below the lowest
  // piece and follows the level's shape instead of a fixed height.
  const float floor = Manager().CalculateAssetsMinMaxPoses()[0].y - Manager().fallDepth;
  // Below the floor it vanishes in a puff and stays there, hidden, before it comes back.
  auto* feel = Hero()->gameObject().GetComponent<CharacterFeel>();
  // An assertion, since the lambda below dereferences the pointer on each frame.
  ASSERT_NE(feel, nullptr);
  ASSERT_TRUE(driver().StepUntil([&] { return feel->GetIsRespawning(); }, 300));
  const glm::vec3 vanished = Feet();
  // Respawning begins only once the feet are under the floor; a character still inside the gap is
  // left to fall.
  EXPECT_LT(vanished.y, floor);
  Step();
  EXPECT_GT(feel->poof->particles().size(), 10u);
  // The puff is seen: in the view, over its bottom fifth, where the fall left it.
  const Camera& follow = *Manager().charFollowCam;
  // An orthographic size is half the view's height, and times the aspect it is half the width. The
  // view's bottom is 1.0 half below the middle and the limit 0.6 half, so the strip left out is
  // 0.4 of 2.0, one fifth. With a half of 12 the puff must stay above 7.2 below the middle.
  const glm::vec3 middle = follow.transform().position();
  const float half = follow.orthographicSize;
  for (const Particle& p : feel->poof->particles()) {
    EXPECT_LT(std::abs(p.position.x - middle.x), half * follow.aspect());
    EXPECT_GT(p.position.y, middle.y - 0.6f * half);
    EXPECT_LT(p.position.y, middle.y + half);
  }
  EXPECT_EQ(feel->picture->color.a, 0.0f);
  StepSeconds(0.3);
  // Compared exactly: while hidden the character must not fall on, or it would drift away from its
  // puff.
  EXPECT_EQ(Feet(), vanished) << "still where it fell";
  EXPECT_FALSE(Hero()->GetMovementActive());
  // The feet were under the floor a moment ago, so a height above -3 can only come from being put
  // back; the start's own height is -2.5.
  ASSERT_TRUE(driver().StepUntil([&] { return Feet().y > -3.0f; }, 300)) << "never came back";
  EXPECT_LT(feel->picture->color.a, 0.5f) << "fading in";
  EXPECT_NEAR(Feet().x, start.x, 0.01f);
  // It comes back at the start's height or below, not dropped in from above.
  EXPECT_LT(Feet().y, start.y + 0.01f);
  // Bounds fallDepth from above, so that a fall does not go on for long before play resumes.
  EXPECT_GT(floor, -15.0f);
  StepSeconds(0.5);
  EXPECT_TRUE(Hero()->GetIsOnGround());
  EXPECT_NEAR(Feet().x, start.x, 0.01f) << "standing where play began";
  EXPECT_NEAR(Hero()->GetVelocityY(), 0.0f, 0.01f);
  // The follow camera gets half a unit of slack, as it need not be exactly in its first place when
  // the time is up.
  const glm::vec3 cam = Manager().charFollowCam->transform().position();
  EXPECT_NEAR(cam.x, view.x, 0.5f) << "the camera came along";
  EXPECT_NEAR(cam.y, view.y, 0.5f);
  EXPECT_TRUE(ui.GetIsPlay());
  EXPECT_TRUE(Hero()->GetMovementActive());
  EXPECT_EQ(feel->picture->color.a, 1.0f);
  ExpectNoErrors();
}

// The start marker and the door stand on a thin platform's top, not on the edge of the cell over
// it, and so does the character when play starts.
TEST_F(LevelSceneTest, OnThinPlatformsTheMarkersAndTheCharacterStandOnThePlanks) {
  // The start and the end each sit one cell above a plank, on two separate platforms, so both
  // markers have to find their own support.
  Open(test::LevelOf({{PieceId::Platform, 0, 0},
                      {PieceId::LevelStart, 0, 1},
                      {PieceId::Platform, 4, 0},
                      {PieceId::Platform, 5, 0},
                      {PieceId::LevelEnd, 4, 1}}),
       true);
  // The platform's cell is centred at 0 and reaches up to 0.5, but its plank ends at 0.15.
  const float plankTop = 0.15f;
  EXPECT_NEAR(Feet().y, plankTop, 1e-4f) << "starting on the plank";
  Step(2);
  EXPECT_TRUE(Hero()->GetIsOnGround());
  EXPECT_NEAR(Feet().y, plankTop, 1e-4f);
  for (const Ref<LevelAsset>& marker : {Manager().startAsset, Manager().endAsset}) {
    const auto* rest = marker->GetComponent<RestOnGround>();
    ASSERT_NE(rest, nullptr);
    // A marker at height 1 has its cell's bottom edge at 0.5, and 0.5 - 0.15 = 0.35 is the way
    // down to the plank.
    EXPECT_NEAR(rest->GetDrop(), 0.35f, 1e-4f) << marker->gameObject().name();
  }
}

// A pause opened while the character is away after a fall holds it at the start until play
// resumes.
TEST_F(LevelSceneTest, APauseDuringTheFallsPuffHoldsTheCharacterUntilPlayResumes) {
  Open(test::GapLevel(), true);
  UICtrl& ui = Screen();
  const glm::vec3 start = Feet();
  auto* feel = Hero()->gameObject().GetComponent<CharacterFeel>();
  Hold(1, *ui.charInputMoveR);
  // The limit is larger than elsewhere because the run to the gap and the whole fall have to fit
  // into it.
  ASSERT_TRUE(driver().StepUntil([&] { return feel->GetIsRespawning(); }, 400));
  Lift(1, *ui.charInputMoveR);
  Step();
  TapButton("OnBtnPause");
  ASSERT_TRUE(ui.GetIsPaused());
  // Makes sure the pause really landed within the puff; otherwise the rest would pass without
  // testing the overlap.
  ASSERT_TRUE(feel->GetIsRespawning());
  // The respawn runs to its end behind the dialog, and only the switching on of movement waits for
  // the player.
  ASSERT_TRUE(driver().StepUntil([&] { return !feel->GetIsRespawning(); }, 120));
  StepSeconds(1.0);
  EXPECT_FALSE(Hero()->GetMovementActive()) << "behind the pause dialog";
  EXPECT_NEAR(Feet().x, start.x, 0.01f);
  TapButton("OnBtnPausePlay");
  // One second is well past the half-second delay between resuming and moving.
  StepSeconds(1.0);
  EXPECT_TRUE(Hero()->GetMovementActive());
  ExpectNoErrors();
}

// Checks the editor's side of the same scene: no character, the create controls instead of the
// play ones, and pieces wired for presses.
TEST_F(LevelSceneTest, AnEditedLevelShowsTheEditorWithEveryPieceKindOnceInThePalette) {
  Open(test::GapLevel(), false);
  UICtrl& ui = Screen();
  EXPECT_TRUE(ui.GetIsCreate());
  EXPECT_EQ(Hero(), nullptr);
  EXPECT_FALSE(ui.playParent->activeSelf());
  EXPECT_TRUE(ui.createParent->activeSelf());
  EXPECT_EQ(LevelCamera().orthographicSize, 12.0f);
  EXPECT_EQ(EditorCamera().textCamZoom->text, "x1");
  for (const Ref<LevelAsset>& piece : Manager().levelAssets) {
    const auto* relay = piece->colliderObj->GetComponent<InputReceiver>();
    ASSERT_NE(relay, nullptr) << "every piece can be pressed";
    // The collider sits on an object of its own, so the relay has to pass its presses on to the
    // piece that owns it.
    EXPECT_EQ(relay->callOnObj.Get(), &piece->gameObject());
    EXPECT_EQ(piece->lvlCreateMngr.Get(), &Editor());
  }

  // Comparing the two lists whole catches a missing kind, a doubled one and a wrong order at once.
  std::vector<const LevelAsset*> shown;
  for (const LevelAssetUI* entry : FindObjectsOfType<LevelAssetUI>()) {
    shown.push_back(entry->levelAssetPrefab.Get());
    EXPECT_EQ(entry->textName->text, Text(entry->levelAssetPrefab->nameTag));
  }
  std::vector<const LevelAsset*> catalogue;
  for (const Ref<LevelAsset>& t : Editor().levelAssetPrefabs)
    catalogue.push_back(t.Get());
  EXPECT_EQ(shown, catalogue) << "each kind once, in catalogue order";
  // An entry takes its height plus a gap of 1, so ten entries 2 high would make a content 30 high.
  const float entryHeight = Palette().levelAssetUIPrefab->sizeUI.y;
  EXPECT_FLOAT_EQ(Palette().scrollZoneAssets->contentSize.y,
                  static_cast<float>(catalogue.size()) * (entryHeight + 1.0f));

  // Picking entries: one stays selected.
  const auto entries = FindObjectsOfType<LevelAssetUI>();
  Tap(*entries[0]);
  EXPECT_EQ(Palette().selectedAssetUI.Get(), entries[0]);
  EXPECT_TRUE(entries[0]->selectedObj->activeSelf());
  // The second tap on the same entry must leave it selected, so a tap picks and does not toggle.
  Tap(*entries[1]);
  Tap(*entries[1]);
  EXPECT_EQ(Palette().selectedAssetUI.Get(), entries[1]);
  EXPECT_FALSE(entries[0]->selectedObj->activeSelf());
  EXPECT_TRUE(entries[1]->selectedObj->activeSelf());
  ExpectNoErrors();
}

TEST_F(LevelSceneTest, DraggingThePaletteScrollsItWithoutPickingAnEntry) {
  Open(test::GapLevel(), false);
  const PaletteCtrl& palette = Palette();
  const auto entries = FindObjectsOfType<LevelAssetUI>();
  // The second entry, so that the finger stays on the screen.
  const LevelAssetUI* first = entries[1];
  // Taken once, before the drag: the entry moves under the finger, so asking for its pixel again
  // would give a shifting origin.
  const glm::vec2 start = Pixel(*first);
  Touch(0, start, TouchPhase::Began);
  Step();
  // Ten moves of 20 pixels bring the finger 200 up. The first 20 are used up by the threshold,
  // which leaves 180 for the entry.
  for (int i = 1; i <= 10; ++i) {
    Touch(0, start + glm::vec2(0.0f, 20.0f * static_cast<float>(i)), TouchPhase::Moved);
    Step();
  }
  // The first step crossed the scroll threshold; from there the entry follows the finger.
  EXPECT_NEAR(Pixel(*first).y - start.y, 180.0f, 0.5f);
  Touch(0, start + glm::vec2(0.0f, 200.0f), TouchPhase::Ended);
  Step(2);
  // The finger was let go over an entry, yet this counts as the end of a scroll and not as a pick.
  EXPECT_FALSE(palette.selectedAssetUI);
  EXPECT_FALSE(first->selectedObj->activeSelf());
  // Once the glide is over, an entry in the middle of the screen takes a tap.
  Step(120);
  // Pixel heights grow upwards, so a value over the screen's 720 is beyond its top edge.
  EXPECT_GT(Pixel(*first).y, 720.0f) << "the entry has left the screen at the top";
  const LevelAssetUI* middle = entries.front();
  // The scroll decides which entry is on the screen now, so the one nearest to the middle, 720 / 2
  // = 360, is searched for.
  for (const LevelAssetUI* e : entries) {
    if (std::abs(Pixel(*e).y - 360.0f) < std::abs(Pixel(*middle).y - 360.0f)) middle = e;
  }
  Tap(*middle);
  EXPECT_EQ(palette.selectedAssetUI.Get(), middle) << "after the scroll, entries take presses";
}

TEST_F(LevelSceneTest, TestPlayFromAZoomedOutEditorPlaysAtTwelveAndComesBackToTheSameView) {
  Open(test::GapLevel(), false);
  UICtrl& ui = Screen();
  // The editor opens at a size of 12, and the first tap doubles it. The label gives the
  // magnification, so 24 reads as x0.5.
  TapButton("OnBtnZoom");
  EXPECT_EQ(LevelCamera().orthographicSize, 24.0f);
  EXPECT_EQ(EditorCamera().textCamZoom->text, "x0.5");
  TapButton("OnBtnMoveCamR");
  TapButton("OnBtnMoveCamU");
  // One tap to the right and one up, each moving the view by 4 at this zoom. The camera's depth of
  // -10 stays.
  const glm::vec3 view(4.0f, 4.0f, -10.0f);
  EXPECT_EQ(LevelCamera().transform().position(), view);

  TapButton("OnBtnTestPlay");
  ASSERT_TRUE(ui.GetIsPlay());
  ASSERT_NE(Hero(), nullptr);
  // Play has its own fixed size, whatever the editor was zoomed to, so the editor's has to be kept
  // and put back on leaving.
  EXPECT_EQ(LevelCamera().orthographicSize, 12.0f);
  EXPECT_EQ(Feet(), glm::vec3(-6.0f, -2.5f, 0.0f)) << "from the start piece";
  Step(30);
  TapButton("OnBtnPause");
  EXPECT_TRUE(ui.dialogPause->activeSelf());
  // The Ref does not keep the character alive: it tests false once the object is destroyed, which
  // is how its removal is seen below.
  const Ref<Character> played = Hero();
  TapButton("OnBtnPauseExit");
  Step();
  EXPECT_TRUE(ui.GetIsCreate());
  EXPECT_FALSE(played) << "the character is gone";
  EXPECT_FALSE(ui.dialogPause->activeSelf());
  EXPECT_EQ(LevelCamera().orthographicSize, 24.0f);
  EXPECT_EQ(LevelCamera().transform().position(), view);
  EXPECT_EQ(EditorCamera().textCamZoom->text, "x0.5");

  // The zoom goes round 24, 6, 12.
  TapButton("OnBtnZoom");
  EXPECT_EQ(LevelCamera().orthographicSize, 6.0f);
  EXPECT_EQ(EditorCamera().textCamZoom->text, "x2");
  TapButton("OnBtnZoom");
  EXPECT_EQ(LevelCamera().orthographicSize, 12.0f);
  EXPECT_EQ(EditorCamera().textCamZoom->text, "x1");
  ExpectNoErrors();
}

TEST_F(LevelSceneTest, WinningATestPlayReturnsToTheEditorWithTheCharacterGone) {
  Open(test::GapLevel(), false);
  UICtrl& ui = Screen();
  TapButton("OnBtnTestPlay");
  const Ref<Character> played = Hero();
  // Calls the win directly, so the test does not depend on running and jumping to the door.
  played->OnTriggerLevelEnd();
  EXPECT_TRUE(ui.dialogWin->activeSelf());
  TapButton("OnBtnWinExit");
  Step();
  EXPECT_TRUE(ui.GetIsCreate());
  EXPECT_FALSE(played);
  EXPECT_FALSE(ui.dialogWin->activeSelf());
  // The same exit button loads the main menu when the level was opened for play.
  EXPECT_FALSE(MenuLoaded());
}

TEST_F(LevelSceneTest, PausingAgainWithinTheResumeDelayKeepsTheCharacterStill) {
  Open(test::GapLevel(), true);
  UICtrl& ui = Screen();
  Step(10);
  TapButton("OnBtnPause");
  TapButton("OnBtnPausePlay");
  // Leaves the half-second resume delay still running when the second pause comes.
  StepSeconds(0.2);
  TapButton("OnBtnPause");
  // A finger on the running button: a character switched on would run.
  const glm::vec3 still = Feet();
  Hold(1, *ui.charInputMoveR);
  // Outlasts what is left of the first delay, about 0.3 seconds, so a resume that was not called
  // off would show here.
  StepSeconds(1.0);
  EXPECT_FALSE(Hero()->GetMovementActive());
  EXPECT_EQ(Feet(), still);
  Lift(1, *ui.charInputMoveR);
  Step();

  TapButton("OnBtnPausePlay");
  // The two waits fall on either side of the half second: 0.4 is too early and 0.4 + 0.15 = 0.55
  // is late enough.
  StepSeconds(0.4);
  EXPECT_FALSE(Hero()->GetMovementActive()) << "not before half a second";
  StepSeconds(0.15);
  EXPECT_TRUE(Hero()->GetMovementActive());
}

// Mend: the jump button is not fed to the character behind the pause dialog.
TEST_F(LevelSceneTest, AJumpHeldBehindThePauseDialogDoesNotLaunchTheCharacterOnResuming) {
  Open(test::GapLevel(), true);
  UICtrl& ui = Screen();
  Step(10);
  ASSERT_TRUE(Hero()->GetIsOnGround());
  const glm::vec3 standing = Feet();
  TapButton("OnBtnPause");
  Hold(1, *ui.charInputJump);
  Step(30);
  // Proves that the touch arrived. Without it, the zero velocities below could just mean that the
  // button was missed.
  ASSERT_TRUE(ui.charInputJump->GetIsDown()) << "the button itself is held";
  EXPECT_EQ(Hero()->GetVelocityY(), 0.0f);
  // Checked besides the actual speed, because a jump stored during the pause would only go off
  // after resuming.
  EXPECT_EQ(Hero()->GetJumpVelocity(), 0.0f);
  // Let go before resuming, so a jump seen afterwards could come only from the press made during
  // the pause.
  Lift(1, *ui.charInputJump);
  Step();
  TapButton("OnBtnPausePlay");
  StepSeconds(0.8);
  EXPECT_TRUE(Hero()->GetMovementActive());
  EXPECT_EQ(Feet(), standing) << "no jump went off";
}

// Mend: the delayed resume switches on only the character it resumed, while it has not won.
TEST_F(LevelSceneTest, TheDelayedResumeLeavesAWonCharacterAndALaterPlayAlone) {
  {
    SCOPED_TRACE("won during the delay");
    Open(test::GapLevel(), true);
    Step(10);
    TapButton("OnBtnPause");
    TapButton("OnBtnPausePlay");
    // Lands inside the delay started by the tap above, whose end must then leave the winner
    // stopped.
    Hero()->OnTriggerLevelEnd();
    StepSeconds(0.7);
    EXPECT_TRUE(Screen().dialogWin->activeSelf());
    EXPECT_FALSE(Hero()->GetMovementActive());
  }
  {
    SCOPED_TRACE("won, left and played again during the delay");
    // Opening again loads the scene anew, so nothing of the first part carries over.
    Open(test::GapLevel(), false);
    TapButton("OnBtnTestPlay");
    Step(10);
    TapButton("OnBtnPause");
    TapButton("OnBtnPausePlay");
    Hero()->OnTriggerLevelEnd();
    TapButton("OnBtnWinExit");
    TapButton("OnBtnTestPlay");
    TapButton("OnBtnPause");
    // A different character from the one resumed above. The wait that follows covers the end of
    // the first delay, which must not reach this one.
    const Ref<Character> second = Hero();
    StepSeconds(0.7);
    ASSERT_TRUE(second);
    EXPECT_TRUE(Screen().dialogPause->activeSelf());
    EXPECT_FALSE(second->GetMovementActive()) << "paused by the player, and stays so";
  }
  ExpectNoErrors();
}

// Mend: a level to be played without a start piece says so and offers the way back.
TEST_F(LevelSceneTest, APlayedLevelWithoutAStartSaysSoAndLeadsBackToTheMainMenu) {
  // Ground and a door but no start, so play cannot begin. The screen then is in neither mode, and
  // both sets of controls are hidden.
  Open(LevelOf({{PieceId::GroundTop, 0, -3}, {PieceId::LevelEnd, 3, -2}}), true);
  UICtrl& ui = Screen();
  EXPECT_EQ(Hero(), nullptr);
  EXPECT_FALSE(ui.GetIsPlay());
  EXPECT_FALSE(ui.GetIsCreate());
  EXPECT_FALSE(ui.playParent->activeSelf());
  EXPECT_FALSE(ui.createParent->activeSelf());
  ASSERT_TRUE(ui.dialogNoStart->activeSelf());
  // A set, since only the presence of the two texts matters, not the order or number of the
  // labels.
  std::set<std::string> texts;
  for (const TextLabel* label : ui.dialogNoStart->GetComponentsInChildren<TextLabel>())
    texts.insert(label->text);
  EXPECT_TRUE(texts.contains(Text("noStartPiece_Text")));
  EXPECT_TRUE(texts.contains(Text("back_Text")));
  TapButton("OnBtnNoStartExit");
  Step();
  EXPECT_TRUE(MenuLoaded());
}

// "Test it" refuses a level without a start as playing it from the browser does, with the same
// message; its way back leads to the editor as the player left it, view and zoom alike.
TEST_F(LevelSceneTest,
       ATestPlayWithoutAStartIsRefusedWithTheNoStartMessageAndLeadsBackToTheEditor) {
  // An empty level and one that has a piece but no start are to be refused alike.
  for (const std::string& level : {std::string("[]"), LevelOf({{PieceId::GroundTop, 1, -3}})}) {
    SCOPED_TRACE(level);
    Open(level, false);
    UICtrl& ui = Screen();
    TapButton("OnBtnZoom");
    TapButton("OnBtnMoveCamR");
    // Drops what opening the level logged, so the count below covers this tap alone.
    log_.Clear();
    TapButton("OnBtnTestPlay");
    Step();
    EXPECT_EQ(Hero(), nullptr);
    EXPECT_FALSE(ui.GetIsPlay());
    EXPECT_FALSE(ui.createParent->activeSelf()) << "the editor's controls give way to the dialog";
    ASSERT_TRUE(ui.dialogNoStart->activeSelf());
    std::set<std::string> texts;
    for (const TextLabel* label : ui.dialogNoStart->GetComponentsInChildren<TextLabel>())
      texts.insert(label->text);
    EXPECT_TRUE(texts.contains(Text("noStartPiece_Text")));
    EXPECT_EQ(
        log_.Count(LogType::Warning, "Can't start a test play because the level has no start"), 1);
    // Under the dialog the editor's keys undo nothing either.
    Editor().OnThumbnailSaved({}, {"[1]", nullptr});
    // Control goes down before Z and comes up after it, so that Z is read as a shortcut.
    engine().input().QueueKey(KeyCode::LeftControl, true);
    engine().input().QueueKey(KeyCode::Z, true);
    Step();
    engine().input().QueueKey(KeyCode::Z, false);
    engine().input().QueueKey(KeyCode::LeftControl, false);
    Step();
    // The thumbnail call above left one step to undo. Had the shortcut reached the editor, the
    // count would be 0.
    EXPECT_EQ(Editor().history().undoCount(), 1u);

    TapButton("OnBtnNoStartExit");
    Step();
    EXPECT_FALSE(MenuLoaded());
    EXPECT_FALSE(ui.dialogNoStart->activeSelf());
    EXPECT_TRUE(ui.GetIsCreate());
    EXPECT_TRUE(ui.createParent->activeSelf());
    EXPECT_EQ(LevelCamera().orthographicSize, 24.0f);
    EXPECT_EQ(LevelCamera().transform().position(), glm::vec3(4.0f, 0.0f, -10.0f));
    EXPECT_EQ(EditorCamera().textCamZoom->text, "x0.5");
    // The refused play must not cost the level any pieces: none for the empty text, one for the
    // other.
    EXPECT_EQ(Manager().LevelPieces().size(), level == "[]" ? 0u : 1u);
  }
}

// Mend: a piece whose place reads as no number stays out of the level (and of the physics).
// The screen's jobs are components of the one object that its buttons, its Back key and its
// palette call by name: a name that two of them offered would run both.
TEST_F(LevelSceneTest, EveryCallOnTheLevelScreenReachesExactlyOneOfItsComponents) {
  Open(test::GapLevel(), false);
  const GameObject& screen = Screen().gameObject();
  std::set<std::string> names;
  // Walks down from the roots with the flag for inactive objects set, because closed dialogs and
  // the hidden play controls call the screen too.
  for (const GameObject* root : CurrentObjects().RootObjects()) {
    for (const KTRButton3D* b : root->GetComponentsInChildren<KTRButton3D>(true)) {
      if (b->callFunctionOn.Get() == &screen) names.insert(b->function);
    }
    for (const BackKey* k : root->GetComponentsInChildren<BackKey>(true)) {
      if (k->screen.Get() == &screen) names.insert("OnBack");
    }
    for (const ScrollZone* z : root->GetComponentsInChildren<ScrollZone>(true)) {
      if (z->onScrollChangeUpdateObj.Get() == &screen)
        names.insert({"OnScrollZoneStartScroll", "OnScrollZoneStopScroll"});
    }
  }
  // The play and edit controls, the dialogs, Back and the palette's scrolling.
  EXPECT_EQ(names.size(), 20u);
  // The count above also keeps this loop from passing merely because few names were collected.
  for (const std::string& name : names) {
    std::vector<std::string> receivers;
    for (const Ref<Component>& c : screen.ComponentRefs()) {
      // A handler may be registered on a base type, so the chain is climbed. The break counts a
      // component once even if several of its types offer the name.
      for (const ComponentType* t = &c->GetType(); t != nullptr; t = t->base) {
        if (t->messages.Find(name) != nullptr) {
          receivers.emplace_back(c->GetType().name);
          break;
        }
      }
    }
    EXPECT_EQ(receivers.size(), 1u) << name << " reaches " << testing::PrintToString(receivers);
  }
}

TEST_F(LevelSceneTest, PiecesAtPlacesThatAreNoNumbersAreLeftOut) {
  // Three of the four places hold nan, inf or -infinity. The third is the start piece, so the
  // level ends up without one.
  Open(R"~([{"id":0,"pos":"(nan, 0.00, 0.00)"},{"id":0,"pos":"(1.00, inf, 0.00)"},)~"
       R"~({"id":16,"pos":"(-infinity, -2.00, 0.00)"},{"id":0,"pos":"(2.00, -3.00, 0.00)"}])~",
       false);
  ASSERT_EQ(Manager().levelAssets.size(), 1u);
  EXPECT_EQ(Manager().levelAssets[0]->transform().position(), glm::vec3(2.0f, -3.0f, 0.0f));
  EXPECT_FALSE(Manager().startAsset);
  // One log line sums up the three pieces rather than one line for each.
  EXPECT_EQ(log_.Count(LogType::Error, "Can't read 3 of the level text's pieces"), 1);
  RaycastHit hit;
  // The ray falls from height 0 onto the one piece kept, at -3, which shows that physics still
  // answers properly next to the dropped ones.
  ASSERT_TRUE(Physics::Raycast({2.0f, 0.0f, 0.0f}, {0, -1, 0}, 10.0f, Physics::kAllLayers, hit));
  EXPECT_TRUE(hit.collider->CompareTag("Ground"));
}

// Of five entries the unknown id 9999 and the one without an id are dropped. The others keep their
// order: a start, a ground piece and a second start. Their middle, where the camera is expected,
// is ((-3 + 2) / 2, (-2 - 3) / 2) = (-0.5, -2.5).
TEST_F(LevelSceneTest, TheRebuildKeepsTheLaterStartAndSkipsKindsItDoesNotKnow) {
  Open(R"~([{"id":16,"pos":"(-3.00, -2.00, 0.00)"},{"id":9999,"pos":"(0.00, 0.00, 0.00)"},)~"
       R"~({"pos":"(1.00, 1.00, 0.00)"},{"id":0,"pos":"(2.00, -3.00, 0.00)"},)~"
       R"~({"id":16,"pos":"(2.00, -2.00, 0.00)"}])~",
       true);
  LevelManager& manager = Manager();
  ASSERT_EQ(manager.levelAssets.size(), 3u);
  EXPECT_EQ(manager.startAsset.Get(), manager.levelAssets[2].Get());
  // Half a cell below the later start's centre at -2, which is also the top of the ground piece at
  // -3.
  EXPECT_EQ(Feet(), glm::vec3(2.0f, -2.5f, 0.0f)) << "standing on the ground";
  // The pieces lie within one screen: the camera stays on their middle.
  EXPECT_EQ(LevelCamera().transform().position(), glm::vec3(-0.5f, -2.5f, -10.0f));

  constexpr float kMax = std::numeric_limits<float>::max();
  // With no pieces left the corners keep their starting values, the low one above the high one. A
  // caller has to expect this inverted extent.
  manager.levelAssets.clear();
  const auto [lo, hi] = manager.CalculateAssetsMinMaxPoses();
  EXPECT_EQ(lo, glm::vec2(kMax));
  EXPECT_EQ(hi, glm::vec2(-kMax));
}

// On every screen shape the controls lie on the screen, apart, each a thumb wide at least.
TEST_F(LevelSceneTest, TheControlsFitAndStayApartOnScreensOfEveryShape) {
  Open(test::GapLevel(), false);
  struct Rect {
    glm::vec2 lo, hi;
  };
  // Measures the press areas, not the pictures, and includes inactive objects, since the play
  // controls are hidden while the editor is open.
  const auto shown = [](const GameObject& root) {
    std::vector<Rect> rects;
    for (const BoxCollider* box : root.GetComponentsInChildren<BoxCollider>(true)) {
      // The palette's column and its entries scroll beyond the screen's edges.
      if (box->gameObject().GetComponentInParent<ScrollZone>() != nullptr) continue;
      const Camera& cam = CameraOf(box->gameObject());
      const Bounds b = box->WorldBox().WorldBounds();
      // Two opposite corners, each turned into pixels by the camera that shows the object's layer,
      // give the rectangle.
      rects.push_back(
          {glm::vec2(cam.WorldToScreenPoint(b.min)), glm::vec2(cam.WorldToScreenPoint(b.max))});
    }
    return rects;
  };
  for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(720, 1280),
                                glm::ivec2(2400, 1080), glm::ivec2(1080, 2400)}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    engine().app().screenWidth = size.x;
    engine().app().screenHeight = size.y;
    // The new size is only set on the application; a frame has to pass before the layout follows
    // it.
    Step();
    // A thumb is some 9 mm: a tenth of a phone's short side, or more.
    const float thumb = static_cast<float>(std::min(size.x, size.y)) * 0.1f;
    for (GameObject* controls : {Screen().playParent.Get(), Screen().createParent.Get()}) {
      SCOPED_TRACE(controls->name());
      const std::vector<Rect> rects = shown(*controls);
      // Guards the checks below against passing on an empty list.
      ASSERT_GE(rects.size(), 4u);
      for (size_t i = 0; i < rects.size(); ++i) {
        const Rect& a = rects[i];
        EXPECT_GE(a.lo.x, 0.0f);
        EXPECT_GE(a.lo.y, 0.0f);
        EXPECT_LE(a.hi.x, static_cast<float>(size.x));
        EXPECT_LE(a.hi.y, static_cast<float>(size.y));
        // The narrower side counts: on a screen of 720 by 1280 it must be at least 72 pixels.
        EXPECT_GE(std::min(a.hi.x - a.lo.x, a.hi.y - a.lo.y), thumb);
        for (size_t j = i + 1; j < rects.size(); ++j) {
          // Two rectangles are apart when one ends before the other begins on at least one axis;
          // touching edges are allowed.
          const Rect& b = rects[j];
          const bool apart =
              a.hi.x <= b.lo.x || b.hi.x <= a.lo.x || a.hi.y <= b.lo.y || b.hi.y <= a.lo.y;
          EXPECT_TRUE(apart) << i << " and " << j;
        }
      }
    }
    // The palette scrolls over the screen's whole height.
    const ScrollZone& palette = *Palette().scrollZoneAssets;
    // The view is twice the camera's size high, and the zone's size is in the palette's own units,
    // so it is scaled before the two are compared.
    const float cameraSize = CameraOf(palette.gameObject()).orthographicSize;
    EXPECT_FLOAT_EQ(palette.zoneVisibleSize.y * LevelScreenLayout::kPaletteScale,
                    2.0f * cameraSize);
  }
}

// Sets only the language and leaves the mobile flag and the screen size at the configuration's
// defaults, unlike Phone.
EngineConfig Desktop() {
  EngineConfig config;
  config.language = SystemLanguage::English;
  return config;
}

class LevelSceneDesktopTest : public LevelSceneTest {
 protected:
  LevelSceneDesktopTest() : LevelSceneTest(Desktop()) {}
};

// On a desktop the keys play the character and Escape pauses and resumes.
TEST_F(LevelSceneDesktopTest, TheArrowKeysAndSpacePlayAndEscapePausesAndResumes) {
  Open(test::GapLevel(), true);
  InputState& input = engine().input();
  Step(10);
  const float start = Feet().x;
  // A queued key stays down until its release is queued, so the character runs for all 30 frames.
  input.QueueKey(KeyCode::RightArrow, true);
  Step(30);
  EXPECT_GT(Feet().x, start + 1.0f);
  input.QueueKey(KeyCode::RightArrow, false);
  // Time to come to rest, so that the height taken next is one of standing still.
  Step(60);
  const glm::vec3 stopped = Feet();
  input.QueueKey(KeyCode::Space, true);
  Step(5);
  EXPECT_GT(Feet().y, stopped.y) << "jumped";
  input.QueueKey(KeyCode::Space, false);
  Step(120);

  // Press and release go into separate frames, so that each is seen as a change of its own.
  input.QueueKey(KeyCode::Escape, true);
  Step();
  input.QueueKey(KeyCode::Escape, false);
  Step();
  EXPECT_TRUE(Screen().GetIsPaused());
  EXPECT_FALSE(Hero()->GetMovementActive());
  input.QueueKey(KeyCode::Escape, true);
  Step();
  input.QueueKey(KeyCode::Escape, false);
  // Just over the half-second delay, after which the resumed character may move again.
  StepSeconds(0.6);
  EXPECT_FALSE(Screen().GetIsPaused());
  EXPECT_TRUE(Hero()->GetMovementActive());
}

}  // namespace
}  // namespace lm

namespace lm {
namespace {

// Every text of the level screen, in every language, fits the box it is laid out in.
class LevelSceneTextTest : public test::LevelSceneFixture,
                           public testing::WithParamInterface<SystemLanguage> {
 protected:
  // The language comes from the test parameter. The render target has the phone's size, and the
  // system is added before Open loads the scene.
  LevelSceneTextTest() : LevelSceneFixture(Phone(720, 1280, GetParam())) {
    engine().AddSystem<RenderSystem>(std::make_unique<SurfaceTarget>(glm::ivec2(720, 1280)));
  }
};

TEST_P(LevelSceneTextTest, EveryTextFitsItsBox) {
  Open(test::GapLevel(), false);
  UICtrl& ui = Screen();
  // The dialogs take their texts when they first open.
  for (GameObject* dialog : {ui.dialogPause.Get(), ui.dialogWin.Get(), ui.dialogNoStart.Get(),
                             Thumbnails().dialogScreenshot.Get()})
    dialog->SetActive(true);
  Step(2);
  int checked = 0;
  for (const TextLabel* label : FindObjectsOfType<TextLabel>()) {
    // Labels without text or without a box width have nothing to be measured against.
    if (label->text.empty() || label->rectSize.x <= 0.0f) continue;
    SCOPED_TRACE(label->text);
    const glm::vec2 size = label->textBounds().size();
    // The small allowance takes up rounding in the measured bounds.
    EXPECT_LE(size.x, label->rectSize.x + 1e-3f);
    EXPECT_LE(size.y, label->rectSize.y + 1e-3f);
    ++checked;
  }
  // A lower limit of one label per palette entry and eight more, so the test cannot pass by
  // skipping most labels.
  EXPECT_GE(checked, static_cast<int>(Editor().levelAssetPrefabs.size()) + 8);
}

// Each language becomes a test of its own, so a text that is too long is reported with its
// language.
INSTANTIATE_TEST_SUITE_P(Languages, LevelSceneTextTest,
                         testing::Values(SystemLanguage::German, SystemLanguage::English,
                                         SystemLanguage::Spanish, SystemLanguage::French,
                                         SystemLanguage::Italian, SystemLanguage::Dutch,
                                         SystemLanguage::Russian));

}  // namespace
}  // namespace lm
