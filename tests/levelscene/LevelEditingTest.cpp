#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "content/templates/LevelScreenTemplates.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "framework/effects/KTRShake.h"
#include "framework/ui/PopUp.h"
#include "levels/LevelInventoryManager.h"
#include "levelscene/LevelAssetUI.h"
#include "levelscene/LevelSceneFixture.h"
#include "support/FileSizeLimit.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using test::LevelOf;

// Pieces dropped, dragged and deleted by touches on the level, on a phone, with the level file
// looked at after each step.
class LevelEditingTest : public test::LevelSceneFixture {
 protected:
  static glm::vec2 At(glm::vec2 world) {
    return glm::vec2(LevelCamera().WorldToScreenPoint({world, 0.0f}));
  }
  void Down(glm::vec2 world) {
    Touch(0, At(world), TouchPhase::Began);
    Step();
  }
  void MoveTo(glm::vec2 world) {
    Touch(0, At(world), TouchPhase::Moved);
    Step();
  }
  void Up(glm::vec2 world) {
    Touch(0, At(world), TouchPhase::Ended);
    Step();
  }
  void TapAt(glm::vec2 world) {
    Down(world);
    Up(world);
  }
  // The palette entry of that kind is picked (the palette itself is the level screen's).
  static void Select(PieceId id) {
    for (LevelAssetUI* entry : FindObjectsOfType<LevelAssetUI>()) {
      if (entry->levelAssetPrefab->assetId == static_cast<int32_t>(id)) {
        entry->OnSelected();
        return;
      }
    }
    FAIL() << "no palette entry for " << static_cast<int>(id);
  }
  void Drop(PieceId id, glm::vec2 world) {
    Select(id);
    TapAt(world);
  }

  fs::path LevelFile() const { return dataDir() / "myLevels" / (std::string(kLevelName) + ".lvl"); }
  // The file once the saves made so far are written.
  std::string File() const {
    LevelInventoryManager::FinishSaves();
    return fs::exists(LevelFile()) ? test::ReadFile(LevelFile()) : "";
  }
  // The level text in the file: its second line.
  std::string Saved() const {
    const std::string file = File();
    const size_t first = file.find('\n');
    if (first == std::string::npos) return "(no file)";
    return file.substr(first + 1, file.find('\n', first + 1) - first - 1);
  }
  static size_t PieceCount() { return Manager().levelAssets.size(); }
  static std::string ShownMessage() { return ShownText(*History().popUpEditSkipped); }
  // A refused drop: the piece shakes in the cell under the pointer, takes no pointer, and goes
  // within half a second, while the editor says why.
  void ExpectRefusedAt(glm::vec2 cell, const char* reasonId) {
    const std::vector<KTRShake*> shaking = FindObjectsOfType<KTRShake>();
    ASSERT_EQ(shaking.size(), 1u);
    GameObject& refused = shaking[0]->gameObject();
    EXPECT_NE(refused.GetComponent<LevelAsset>(), nullptr);
    EXPECT_TRUE(refused.GetComponentsInChildren<Collider>(true).empty());
    EXPECT_EQ(ShownText(*Editor().popUpRefused), Text(reasonId));
    float widest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
      const glm::vec3 at = refused.transform().position();
      EXPECT_NEAR(at.y, cell.y, 1e-4f);
      widest = std::max(widest, std::abs(at.x - cell.x));
      Step();
      if (FindObjectsOfType<KTRShake>().empty()) break;
    }
    EXPECT_GT(widest, 0.05f) << "it shook";
    EXPECT_LT(widest, 0.3f);
    EXPECT_TRUE(FindObjectsOfType<KTRShake>().empty());
    EXPECT_EQ(FindObjectsOfType<LevelAsset>().size(), PieceCount()) << "the refused piece is gone";
  }
  void PressKeys(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys)
      engine().input().QueueKey(k, true);
    Step();
    for (KeyCode k : keys)
      engine().input().QueueKey(k, false);
    Step();
  }
};

TEST_F(LevelEditingTest, APieceDroppedBetweenCellsLandsOnTheNearestCellHalvesToEvenAndIsSaved) {
  struct Case {
    glm::vec2 pointer;
    const char* saved;
  };
  const Case cases[] = {
      {{4.6f, -1.5f}, "(5.00, -2.00, 0.00)"},
      {{2.5f, 0.5f}, "(2.00, 0.00, 0.00)"},
      {{-3.5f, 3.4f}, "(-4.00, 3.00, 0.00)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    Open("[]", false);
    Select(PieceId::GroundTop);
    Down(c.pointer);
    ASSERT_EQ(PieceCount(), 1u);
    EXPECT_FALSE(fs::exists(LevelFile())) << "saved on the release";
    // Mend: released the frame after the press, now over the new piece, the pointer was never
    // seen off the placement area while held, so no relay hears of the release; the drag ends
    // all the same.
    Up(c.pointer);
    EXPECT_EQ(Saved(), std::string(R"([{"id":0,"pos":")") + c.saved + "\"}]");
    EXPECT_EQ(Manager().levelData.sLvlData, Saved());
    EXPECT_EQ(LevelInventoryManager::GetLevelData(kLevelName).sLvlData, Saved());
    fs::remove(LevelFile());
  }
}

TEST_F(LevelEditingTest, APressWithNothingSelectedOrWhereAProbeMeetsAPieceCreatesNothing) {
  Open(LevelOf({{PieceId::GroundTop, 1, 0}}), false);
  TapAt({-2.0f, 0.0f});
  EXPECT_EQ(PieceCount(), 1u) << "no palette entry picked yet";
  // The big block covers its cell and the three up and to the right: one of them is taken.
  Select(PieceId::BigStoneBlock);
  TapAt({0.0f, 0.0f});
  Step();
  EXPECT_EQ(PieceCount(), 1u);
  ExpectRefusedAt({0.0f, 0.0f}, "placeRefusedTaken_Text");
  EXPECT_FALSE(fs::exists(LevelFile()));
  TapAt({-2.0f, 0.0f});
  EXPECT_EQ(PieceCount(), 2u) << "two cells further left it fits";
}

TEST_F(LevelEditingTest, ASecondStartOrEndIsRefusedAndPlacedOnceTheFirstIsDeleted) {
  Open(LevelOf({{PieceId::LevelStart, 0, 0}, {PieceId::LevelEnd, 6, 0}}), false);
  for (const auto& [kind, first, elsewhere] :
       {std::tuple{PieceId::LevelStart, glm::vec2(0, 0), glm::vec2(-3, 0)},
        std::tuple{PieceId::LevelEnd, glm::vec2(6.5f, 0.5f), glm::vec2(12, 0)}}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Drop(kind, elsewhere);
    EXPECT_EQ(PieceCount(), 2u) << "refused";
    ExpectRefusedAt(
        elsewhere, kind == PieceId::LevelStart ? "placeRefusedStart_Text" : "placeRefusedEnd_Text");
    // A double tap on the first one.
    TapAt(first);
    TapAt(first);
    EXPECT_EQ(PieceCount(), 1u);
    Drop(kind, elsewhere);
    ASSERT_EQ(PieceCount(), 2u);
    const LevelAsset& placed = *Manager().levelAssets.back();
    EXPECT_EQ(placed.transform().position(), glm::vec3(elsewhere, 0.0f));
    EXPECT_EQ(kind == PieceId::LevelStart ? Manager().startAsset.Get() : Manager().endAsset.Get(),
              &placed);
  }
  EXPECT_EQ(Saved(), LevelOf({{PieceId::LevelStart, -3, 0}, {PieceId::LevelEnd, 12, 0}}));
}

TEST_F(LevelEditingTest, ADragOverATakenCellStopsAtTheLastFreeCellAndSavesThere) {
  Open(LevelOf({{PieceId::Crate, 0, 0}, {PieceId::StoneBlock, 3, 0}}), false);
  Down({0.0f, 0.0f});
  MoveTo({1.2f, 0.1f});
  EXPECT_EQ(Manager().levelAssets[0]->transform().position(), glm::vec3(1, 0, 0)) << "follows";
  MoveTo({2.0f, 0.0f});
  MoveTo({3.0f, 0.3f});  // the stone's cell
  EXPECT_EQ(Manager().levelAssets[0]->transform().position(), glm::vec3(2, 0, 0));
  EXPECT_FALSE(fs::exists(LevelFile())) << "nothing saved during the drag";
  Up({3.0f, 0.3f});
  EXPECT_EQ(Saved(), LevelOf({{PieceId::Crate, 2, 0}, {PieceId::StoneBlock, 3, 0}}));
}

TEST_F(LevelEditingTest, ADoubleTapDeletesAPieceAndTwoSlowTapsDoNot) {
  Open(LevelOf({{PieceId::Crate, 0, 0}, {PieceId::Bush, 2, 0}, {PieceId::Rock, 4, 0}}), false);
  TapAt({2.0f, 0.0f});
  StepSeconds(0.35);
  TapAt({2.0f, 0.0f});
  EXPECT_EQ(PieceCount(), 3u) << "more than 0.3 s apart";
  TapAt({2.0f, 0.0f});
  EXPECT_EQ(PieceCount(), 2u);
  EXPECT_EQ(Saved(), LevelOf({{PieceId::Crate, 0, 0}, {PieceId::Rock, 4, 0}}));
}

TEST_F(LevelEditingTest, PressingAndReleasingAPieceWithoutMovingItLeavesTheFileAlone) {
  Open("[]", false);
  Drop(PieceId::Crate, {1.0f, 1.0f});
  const std::string before = File();
  const fs::file_time_type written = fs::last_write_time(LevelFile());
  StepSeconds(1.0);
  // Off the centre but inside the piece's own cell.
  TapAt({1.3f, 0.8f});
  StepSeconds(1.0);
  TapAt({1.0f, 1.0f});
  EXPECT_EQ(File(), before);
  EXPECT_EQ(fs::last_write_time(LevelFile()), written);
  EXPECT_EQ(Editor().history().undoCount(), 1u) << "only the drop";
}

// Pieces of more than one cell are pressed wherever a finger lands on them, and a level file may
// hold a piece off the grid: the piece moves by the cells the pointer crosses from there, never
// to put its own cell under the pointer, and lands on the grid once it moves.
TEST_F(LevelEditingTest, APieceMovesOnlyByTheCellsThePointerCrossesFromWhereItWasPressed) {
  struct Case {
    PieceId kind;
    glm::vec2 at;
    glm::vec2 pressed;  // on the piece, in a cell other than the one it stands on
  };
  const Case cases[] = {
      {PieceId::PlatformWide, {0.0f, 0.0f}, {1.0f, 0.0f}},
      {PieceId::BigStoneBlock, {0.0f, 0.0f}, {1.2f, 0.9f}},
      {PieceId::Tree, {0.0f, 0.0f}, {0.6f, 2.1f}},
      {PieceId::LevelEnd, {0.0f, 0.0f}, {0.9f, 1.2f}},
      {PieceId::Crate, {0.4f, 0.3f}, {0.3f, 0.3f}},  // pressed in the cell at (0, 0)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Open(LevelOf({{c.kind, c.at.x, c.at.y}}), false);
    const LevelAsset& piece = *Manager().levelAssets[0];
    const glm::vec3 at(c.at, 0.0f);
    TapAt(c.pressed);
    EXPECT_EQ(piece.transform().position(), at) << "a tap moves nothing";
    EXPECT_FALSE(fs::exists(LevelFile())) << "nor saves";
    Down(c.pressed);
    MoveTo(c.pressed + glm::vec2(0.2f, -0.2f));
    EXPECT_EQ(piece.transform().position(), at) << "still in the pressed cell";
    MoveTo(c.pressed + glm::vec2(3.0f, -1.0f));
    EXPECT_EQ(piece.transform().position(), glm::vec3(3, -1, 0)) << "as far as the pointer";
    Up(c.pressed + glm::vec2(3.0f, -1.0f));
    EXPECT_EQ(Saved(), LevelOf({{c.kind, 3, -1}}));
    EXPECT_EQ(Editor().history().undoCount(), 1u);
    fs::remove(LevelFile());
  }
}

// A double tap on the far half of a wide platform is one change, and one undo brings it back.
TEST_F(LevelEditingTest, ADoubleTapOffAPiecesOwnCellDeletesItInOneUndoableStep) {
  const std::string level = LevelOf({{PieceId::PlatformWide, 0, 0}, {PieceId::Crate, 5, 0}});
  Open(level, false);
  TapAt({1.1f, 0.05f});
  TapAt({1.1f, 0.05f});
  ASSERT_EQ(PieceCount(), 1u);
  EXPECT_EQ(Saved(), LevelOf({{PieceId::Crate, 5, 0}}));
  EXPECT_EQ(Editor().history().undoCount(), 1u);
  TapButton("OnBtnUndo");
  EXPECT_EQ(Saved(), level);
  EXPECT_EQ(Editor().history().undoCount(), 0u);
}

TEST_F(LevelEditingTest, UndoAndRedoReplayDropsMovesAndDeletesAndSaveEachStep) {
  Open(LevelOf({{PieceId::GroundTop, -4, -2}}), false);
  std::vector<std::string> files{LevelOf({{PieceId::GroundTop, -4, -2}})};
  Drop(PieceId::Crate, {0.0f, 0.0f});
  files.push_back(Saved());
  Down({0.0f, 0.0f});
  MoveTo({2.0f, 1.0f});
  Up({2.0f, 1.0f});
  files.push_back(Saved());
  Drop(PieceId::Rock, {5.0f, 0.0f});
  files.push_back(Saved());
  // The ground, first in the list, goes; its undo puts it back first.
  TapAt({-4.0f, -2.0f});
  TapAt({-4.0f, -2.0f});
  files.push_back(Saved());
  ASSERT_EQ(files.back(), LevelOf({{PieceId::Crate, 2, 1}, {PieceId::Rock, 5, 0}}));
  ASSERT_EQ(Editor().history().undoCount(), 4u);

  for (size_t i = files.size() - 1; i-- > 0;) {
    SCOPED_TRACE(i);
    TapButton("OnBtnUndo");
    EXPECT_EQ(Saved(), files[i]);
    EXPECT_EQ(ShownMessage(), "");
  }
  EXPECT_EQ(Manager().levelAssets[0]->transform().position(), glm::vec3(-4, -2, 0));
  TapButton("OnBtnUndo");
  EXPECT_EQ(Saved(), files[0]) << "nothing more to undo";
  for (size_t i = 1; i < files.size(); ++i) {
    SCOPED_TRACE(i);
    TapButton("OnBtnRedo");
    EXPECT_EQ(Saved(), files[i]);
  }
  EXPECT_EQ(PieceCount(), 2u);
  EXPECT_EQ(FindObjectsOfType<LevelAsset>().size(), 2u);

  // Back two steps, then a new change: what could be redone is forgotten.
  TapButton("OnBtnUndo");
  TapButton("OnBtnUndo");
  EXPECT_EQ(Saved(), files[2]);
  Drop(PieceId::Crate, {8.0f, 0.0f});
  TapButton("OnBtnRedo");
  EXPECT_EQ(
      Saved(),
      LevelOf({{PieceId::GroundTop, -4, -2}, {PieceId::Crate, 2, 1}, {PieceId::Crate, 8, 0}}));
}

TEST_F(LevelEditingTest, TheKeysUndoAndRedoCtrlZCtrlYAndCtrlShiftZ) {
  Open("[]", false);
  Drop(PieceId::Crate, {0.0f, 0.0f});
  const std::string dropped = Saved();
  PressKeys({KeyCode::Z});
  EXPECT_EQ(Saved(), dropped) << "Z alone does nothing";
  PressKeys({KeyCode::LeftControl, KeyCode::Z});
  EXPECT_EQ(Saved(), "[]");
  PressKeys({KeyCode::RightControl, KeyCode::Y});
  EXPECT_EQ(Saved(), dropped);
  PressKeys({KeyCode::LeftControl, KeyCode::Z});
  PressKeys({KeyCode::LeftControl, KeyCode::LeftShift, KeyCode::Z});
  EXPECT_EQ(Saved(), dropped);
  // Not during a test play.
  Drop(PieceId::LevelStart, {0.0f, 3.0f});
  TapButton("OnBtnTestPlay");
  PressKeys({KeyCode::LeftControl, KeyCode::Z});
  EXPECT_EQ(PieceCount(), 2u);
}

TEST_F(LevelEditingTest, UndoingADeleteBringsTheSamePieceBackAndUndoingTheStartsDropFreesItsSlot) {
  Open(LevelOf({{PieceId::Crate, 0, 0}, {PieceId::LevelEnd, 3, 0}, {PieceId::Rock, 6, 0}}), false);
  // Inside the door's opening, in the piece's own cell.
  TapAt({3.4f, 0.4f});
  TapAt({3.4f, 0.4f});
  EXPECT_FALSE(Manager().endAsset);
  EXPECT_EQ(Saved(), LevelOf({{PieceId::Crate, 0, 0}, {PieceId::Rock, 6, 0}}));
  TapButton("OnBtnUndo");
  EXPECT_EQ(Saved(),
            LevelOf({{PieceId::Crate, 0, 0}, {PieceId::LevelEnd, 3, 0}, {PieceId::Rock, 6, 0}}));
  EXPECT_EQ(Manager().endAsset.Get(), Manager().levelAssets[1].Get()) << "the end again";

  Drop(PieceId::LevelStart, {-3.0f, 0.0f});
  ASSERT_TRUE(Manager().startAsset);
  TapButton("OnBtnUndo");
  EXPECT_FALSE(Manager().startAsset);
  Drop(PieceId::LevelStart, {-6.0f, 0.0f});
  ASSERT_TRUE(Manager().startAsset);
  EXPECT_EQ(Manager().startAsset->transform().position(), glm::vec3(-6, 0, 0));
}

TEST_F(LevelEditingTest, TheHistoryHoldsAHundredSteps) {
  Open("[]", false);
  Select(PieceId::Rock);
  for (int i = 0; i < 101; ++i)
    TapAt({static_cast<float>(i % 20 - 12), static_cast<float>(-(i / 20))});
  ASSERT_EQ(PieceCount(), 101u);
  EXPECT_EQ(Editor().history().undoCount(), 100u);
  for (int i = 0; i < 101; ++i)
    Editor().Undo();
  EXPECT_EQ(Saved(), LevelOf({{PieceId::Rock, -12, 0}})) << "the first drop stays";
}

// A level file may hold what the editor never makes: two starts, or two pieces on one cell.
// Undoing a change that would bring such a state back is skipped with a message.
TEST_F(LevelEditingTest, AnUndoThatWouldBreakTheLevelIsSkippedWithAMessage) {
  struct Case {
    std::string level;
    glm::vec2 deleted;
    const char* message;
  };
  const Case cases[] = {
      {LevelOf({{PieceId::LevelStart, 0, 0}, {PieceId::LevelStart, 4, 0}}),
       {0, 0},
       "editSkippedStart_Text"},
      {LevelOf({{PieceId::LevelEnd, 0, 0}, {PieceId::LevelEnd, 4, 0}}),
       {0.5f, 0.5f},
       "editSkippedEnd_Text"},
      {LevelOf({{PieceId::StoneBlock, 2, 0}, {PieceId::Crate, 2, 0}}),
       {2, 0},
       "editSkippedPlace_Text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Open(c.level, false);
    TapAt(c.deleted);
    TapAt(c.deleted);
    ASSERT_EQ(PieceCount(), 1u);
    const std::string deleted = File();
    TapButton("OnBtnUndo");
    EXPECT_EQ(File(), deleted) << "unchanged";
    EXPECT_EQ(PieceCount(), 1u);
    EXPECT_EQ(ShownMessage(), Text(c.message));
    EXPECT_EQ(Editor().history().undoCount(), 0u) << "forgotten";
    StepSeconds(4.0);
    EXPECT_EQ(ShownMessage(), "") << "the message closes by itself";
  }
}

// After a skipped undo the list is not as the earlier changes left it: a piece that is still
// there is found where it went, one that is gone is skipped with a message.
TEST_F(LevelEditingTest, AfterASkippedUndoTheEarlierChangesAreFoundOrSkippedToo) {
  Open(LevelOf({{PieceId::LevelStart, 0, 0}, {PieceId::LevelStart, 4, 0}, {PieceId::Rock, 8, 0}}),
       false);
  Drop(PieceId::Crate, {-4.0f, 0.0f});
  Down({0.0f, 0.0f});
  MoveTo({0.0f, 2.0f});
  Up({0.0f, 2.0f});
  TapAt({0.0f, 2.0f});
  TapAt({0.0f, 2.0f});
  ASSERT_EQ(Saved(),
            LevelOf({{PieceId::LevelStart, 4, 0}, {PieceId::Rock, 8, 0}, {PieceId::Crate, -4, 0}}));
  TapButton("OnBtnUndo");
  EXPECT_EQ(ShownMessage(), Text("editSkippedStart_Text"));
  TapButton("OnBtnUndo");
  EXPECT_EQ(ShownMessage(), Text("editSkippedGone_Text")) << "the moved start is not there";
  TapButton("OnBtnUndo");
  EXPECT_EQ(Saved(), LevelOf({{PieceId::LevelStart, 4, 0}, {PieceId::Rock, 8, 0}}))
      << "the crate's drop undone one place earlier in the list";
  EXPECT_EQ(Editor().history().undoCount(), 0u);
}

// On a full disk the pieces stay as they are, the player hears of it once in the visit, and the
// first change that can be saved again saves them all.
TEST_F(LevelEditingTest, AFailedSaveKeepsThePiecesSaysSoOnceAVisitAndTheNextChangeSavesThemAll) {
  if (!test::FileSizeLimit::Available()) GTEST_SKIP() << "no file size limit here";
  Open("[]", false);
  Drop(PieceId::Crate, {0.0f, 0.0f});
  const std::string one = File();
  const PopUp& notice = *SaveNotice().popUpNotSaved;
  const std::string tooLarge = std::generic_category().message(EFBIG);
  {
    test::FileSizeLimit limit(one.size());  // room for one piece
    Drop(PieceId::Crate, {2.0f, 0.0f});
    EXPECT_EQ(PieceCount(), 2u);
    EXPECT_EQ(FindObjectsOfType<LevelAsset>().size(), 2u);
    EXPECT_EQ(File(), one);
    EXPECT_EQ(ShownText(notice), Text("levelNotSaved_Text"));
    EXPECT_EQ(log_.Count(LogType::Error, "Level \"Test level\" was not saved"), 1);
    EXPECT_EQ(log_.Count(LogType::Error, tooLarge), 1) << "the log names the reason";

    // The notice takes no presses: one where it shows drops a piece there.
    Select(PieceId::Rock);
    const glm::vec2 onNotice = Pixel(notice);
    Touch(0, onNotice, TouchPhase::Began);
    Step();
    Touch(0, onNotice, TouchPhase::Ended);
    Step();
    EXPECT_EQ(PieceCount(), 3u);
    StepSeconds(LevelScreenTemplates::kNoticeSeconds + 0.5);
    EXPECT_EQ(ShownText(notice), "") << "it closes by itself";
    TapButton("OnBtnUndo");
    EXPECT_EQ(PieceCount(), 2u);
    EXPECT_EQ(ShownText(notice), "") << "once a visit";
    EXPECT_EQ(log_.Count(LogType::Error, tooLarge), 3);
  }
  TapButton("OnBtnRedo");
  ASSERT_EQ(PieceCount(), 3u);
  EXPECT_EQ(Saved(), LevelText::Write(Manager().LevelPieces()));

  // The next visit tells again.
  Open(Saved(), false);
  test::FileSizeLimit limit(one.size());
  Drop(PieceId::Crate, {-2.0f, 0.0f});
  EXPECT_EQ(ShownText(*SaveNotice().popUpNotSaved), Text("levelNotSaved_Text"));
}

// Mend: the notice of the pointer sliding off the placement area drops nothing.
TEST_F(LevelEditingTest, SlidingOffThePlacementAreaDropsNoPieceWhereThePointerLeft) {
  Open(LevelOf({{PieceId::GroundTop, 1, 0}}), false);
  Select(PieceId::BigStoneBlock);
  Down({0.0f, 0.0f});  // refused: the ground is in the block's way
  const glm::vec2 zoom = Pixel(Button("OnBtnZoom"));
  Touch(0, zoom, TouchPhase::Moved);
  Step();
  Touch(0, zoom, TouchPhase::Ended);
  StepSeconds(0.5);  // the refused piece's shake
  EXPECT_EQ(PieceCount(), 1u);
  EXPECT_EQ(FindObjectsOfType<LevelAsset>().size(), 1u);
  EXPECT_FALSE(fs::exists(LevelFile()));
}

// Mend: a release off the piece ends a drag and never counts towards a double tap.
TEST_F(LevelEditingTest, ADragThatEndsOffThePieceNeverDeletesIt) {
  Open(LevelOf({{PieceId::Crate, 0, 0}, {PieceId::StoneBlock, 2, 0}}), false);
  TapAt({0.0f, 0.0f});
  // At once the same piece again, dragged up against the stone and released on it.
  Down({0.0f, 0.0f});
  MoveTo({1.0f, 0.0f});
  MoveTo({2.0f, 0.0f});
  Up({2.0f, 0.0f});
  ASSERT_EQ(PieceCount(), 2u);
  EXPECT_EQ(Saved(), LevelOf({{PieceId::Crate, 1, 0}, {PieceId::StoneBlock, 2, 0}}));
  // Nor does it count as the first tap of two.
  TapAt({1.0f, 0.0f});
  EXPECT_EQ(PieceCount(), 2u);
  TapAt({1.0f, 0.0f});
  EXPECT_EQ(PieceCount(), 1u);
}

}  // namespace
}  // namespace lm

namespace lm {
namespace {

TEST(LevelEditHistoryTest, KeepsTheLatestChangesAndForgetsWhatCouldBeRedoneOnANewOne) {
  LevelEditHistory history(3);
  for (size_t i = 0; i < 5; ++i)
    history.Record(PieceDropped{i, 0, {}});
  EXPECT_EQ(history.undoCount(), 3u);
  const auto index = [](const std::optional<LevelEdit>& e) {
    return std::get<PieceDropped>(*e).index;
  };
  std::optional<LevelEdit> last = history.TakeUndo();
  EXPECT_EQ(index(last), 4u);
  history.Undone(*last);
  std::optional<LevelEdit> before = history.TakeUndo();
  EXPECT_EQ(index(before), 3u);
  history.Undone(*before);
  // A redo leaves the rest to redo.
  std::optional<LevelEdit> redone = history.TakeRedo();
  EXPECT_EQ(index(redone), 3u);
  history.Redone(*redone);
  EXPECT_EQ(history.redoCount(), 1u);
  history.Record(PieceDropped{9, 0, {}});
  EXPECT_EQ(history.redoCount(), 0u);
  EXPECT_FALSE(history.TakeRedo());
  EXPECT_EQ(index(history.TakeUndo()), 9u);
  EXPECT_EQ(index(history.TakeUndo()), 3u);
  EXPECT_EQ(index(history.TakeUndo()), 2u);
  EXPECT_FALSE(history.TakeUndo()) << "the oldest ones were forgotten";
}

}  // namespace
}  // namespace lm
