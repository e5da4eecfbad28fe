#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "levelscene/LevelSceneFixture.h"
#include "menus/TutorialHints.h"
#include "play/CharInput.h"

namespace lm {
namespace {

using test::Phone;

std::string SizeName(const testing::TestParamInfo<glm::ivec2>& info) {
  return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
}

// Ground (its top at y -2.5) from x -8 to `right`, the start at (-6, -2), the door at
// (right - 2, -2), and then the extra pieces (a later start replaces the first).
std::string GroundLevel(int right, const std::vector<LevelPiece>& extra = {}) {
  std::vector<LevelPiece> out;
  for (int x = -8; x <= right; ++x) {
    const float fx = static_cast<float>(x);
    out.push_back({static_cast<int32_t>(PieceId::GroundTop), {fx, -3.0f, 0.0f}});
    out.push_back({static_cast<int32_t>(PieceId::GroundFill), {fx, -4.0f, 0.0f}});
  }
  out.push_back({static_cast<int32_t>(PieceId::LevelStart), {-6.0f, -2.0f, 0.0f}});
  out.push_back(
      {static_cast<int32_t>(PieceId::LevelEnd), {static_cast<float>(right - 2), -2.0f, 0.0f}});
  out.insert(out.end(), extra.begin(), extra.end());
  return LevelText::Write(out);
}

// The level scene in play on a phone of the parameter's size.
class LevelPlayViewTest : public test::LevelSceneFixture,
                          public testing::WithParamInterface<glm::ivec2> {
 protected:
  LevelPlayViewTest() : LevelSceneFixture(Phone(GetParam().x, GetParam().y)) {}

  struct Rect {
    glm::vec2 lo, hi;
  };
  static glm::vec2 ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  }
  static bool Upright() { return Screen::height() > Screen::width(); }
  static glm::vec2 VisibleSize() {
    const Camera& cam = LevelCamera();
    return {2.0f * cam.orthographicSize * cam.aspect(), 2.0f * cam.orthographicSize};
  }
  // The character's body (its contact box) in screen pixels.
  static Rect Body() {
    const Character& hero = *Hero();
    const glm::vec3 feet = Feet();
    const glm::vec3 side(hero.charContactWidth * 0.5f, 0.0f, 0.0f);
    const glm::vec3 head(0.0f, hero.charContactHeight, 0.0f);
    return {glm::vec2(LevelCamera().WorldToScreenPoint(feet - side)),
            glm::vec2(LevelCamera().WorldToScreenPoint(feet + side + head))};
  }
  // The highest top edge of the running and jumping buttons, in screen pixels.
  static float ButtonsTop() {
    float top = 0.0f;
    for (const CharInput* button : {Screen().charInputMoveL.Get(), Screen().charInputMoveR.Get(),
                                    Screen().charInputJump.Get()}) {
      const Bounds b = button->colliderInput->WorldBox().WorldBounds();
      top = std::max(top, CameraOf(button->gameObject()).WorldToScreenPoint(b.max).y);
    }
    return top;
  }
  // The whole body on the screen and, on a screen held upright, in the rows above the play
  // buttons, which span the screen's width there.
  static void ExpectBodyInTheLane(const char* when) {
    const Rect body = Body();
    const glm::vec2 screen = ScreenSize();
    ASSERT_GE(body.lo.x, 0.0f) << when;
    ASSERT_LE(body.hi.x, screen.x) << when;
    ASSERT_GE(body.lo.y, 0.0f) << when;
    ASSERT_LE(body.hi.y, screen.y) << when;
    if (Upright()) {
      ASSERT_GT(body.lo.y, ButtonsTop()) << when << ": behind the play buttons";
    }
  }
  void Key(KeyCode key, bool down) { engine().input().QueueKey(key, down); }

  void OpenForPlay() { Open(test::GapLevel(), true); }
  void OpenForTestPlay() {
    Open(test::GapLevel(), false);
    TapButton("OnBtnTestPlay");
  }
  void OpenTutorial() {
    engine().LoadSceneNow("tutorialHub");
    ASSERT_TRUE(
        driver().StepUntil([] { return Global::gameText && Global::gameText->textLoaded; }, 30));
    Step(2);
  }
  // Holds the right key for `seconds`, the jump key for a quarter of each second, checking the
  // body every frame.
  void RunRightJumping(double seconds, const char* when) {
    Key(KeyCode::RightArrow, true);
    const int frames = static_cast<int>(seconds * 60.0);
    for (int frame = 0; frame < frames; ++frame) {
      Key(KeyCode::Space, frame % 60 < 15);
      Step();
      ASSERT_NO_FATAL_FAILURE(ExpectBodyInTheLane(when)) << "frame " << frame;
    }
    Key(KeyCode::Space, false);
    Key(KeyCode::RightArrow, false);
  }
};

// The view shows a running jump's length across: upright 20 units, where 24 of height would
// show less; sideways 24 units high, as the editor's zoom x1. The same in every kind of play.
TEST_P(LevelPlayViewTest, PlayShowsTwentyUnitsAcrossUprightAndTwentyFourHighSideways) {
  const glm::vec2 screen = ScreenSize();
  const bool upright = screen.y > screen.x;
  const struct {
    const char* name;
    std::function<void()> open;
  } starts[] = {
      {"from the browser", [this] { OpenForPlay(); }},
      {"test play", [this] { OpenForTestPlay(); }},
      {"the tutorial", [this] { OpenTutorial(); }},
  };
  for (const auto& start : starts) {
    SCOPED_TRACE(start.name);
    start.open();
    ASSERT_NE(Hero(), nullptr);
    const glm::vec2 view = VisibleSize();
    if (upright) {
      EXPECT_NEAR(view.x, 20.0f, 1e-3f);
      EXPECT_GT(view.y, 24.0f);
    } else {
      EXPECT_FLOAT_EQ(view.y, 24.0f);
      EXPECT_GT(view.x, 20.0f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelPlayViewTest,
                         testing::Values(glm::ivec2(390, 844), glm::ivec2(720, 1280),
                                         glm::ivec2(1080, 2400), glm::ivec2(1280, 720),
                                         glm::ivec2(2400, 1080)),
                         SizeName);

// A level taller than the view: the camera, held to the pieces' extent, would show the ground
// along the screen's bottom edge, where the play buttons are.
class UprightPlayTest : public LevelPlayViewTest {};

TEST_P(UprightPlayTest, TheCharacterRunsAndJumpsAboveThePlayButtonsOnATallLevel) {
  std::vector<LevelPiece> wall;
  for (int y = -2; y <= 60; ++y)
    wall.push_back(
        {static_cast<int32_t>(PieceId::BrickWall), {40.0f, static_cast<float>(y), 0.0f}});
  Open(GroundLevel(40, wall), true);
  ASSERT_NE(Hero(), nullptr);
  ASSERT_GT(VisibleSize().y, 24.0f);
  ExpectBodyInTheLane("at the start");
  RunRightJumping(4.0, "running");
  EXPECT_GT(Feet().x, 25.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, UprightPlayTest,
                         testing::Values(glm::ivec2(390, 844), glm::ivec2(720, 1280),
                                         glm::ivec2(1080, 2400)),
                         SizeName);

// Standing on the highest piece, the head already reaches over the pieces' extent; a jump goes
// some 7 units higher.
class HighJumpTest : public LevelPlayViewTest {};

TEST_P(HighJumpTest, AJumpOverTheHighestPieceStaysInView) {
  std::vector<LevelPiece> ledge;
  for (int x = 0; x <= 8; ++x)
    ledge.push_back(
        {static_cast<int32_t>(PieceId::GroundTop), {static_cast<float>(x), 30.0f, 0.0f}});
  ledge.push_back({static_cast<int32_t>(PieceId::LevelStart), {2.0f, 31.0f, 0.0f}});
  Open(GroundLevel(8, ledge), true);
  ASSERT_NEAR(Feet().y, 30.5f, 1e-3f) << "on the ledge";
  Step(30);
  ExpectBodyInTheLane("standing");
  float highest = Feet().y;
  Key(KeyCode::Space, true);
  for (int frame = 0; frame < 90; ++frame) {
    Step();
    ASSERT_NO_FATAL_FAILURE(ExpectBodyInTheLane("jumping")) << "frame " << frame;
    highest = std::max(highest, Feet().y);
  }
  Key(KeyCode::Space, false);
  EXPECT_GT(highest, 36.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, HighJumpTest,
                         testing::Values(glm::ivec2(390, 844), glm::ivec2(1280, 720)), SizeName);

// A phone turned while the character runs: the view takes the new screen's size and bounds at
// once, and the character stays in it, above the buttons while upright. The level ends within
// a sideways view's width of where the run gets to.
class TurnedPhoneTest : public LevelPlayViewTest {};

TEST_P(TurnedPhoneTest, TheViewRefitsAfterEachTurnAndKeepsTheRunningCharacterInIt) {
  Open(GroundLevel(70), true);
  const glm::ivec2 first = GetParam();
  const glm::ivec2 turned(first.y, first.x);
  for (const glm::ivec2 size : {first, turned, first, turned}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    engine().app().screenWidth = size.x;
    engine().app().screenHeight = size.y;
    Step();
    ExpectBodyInTheLane("turned");
    const glm::vec2 view = VisibleSize();
    if (Upright()) {
      EXPECT_NEAR(view.x, 20.0f, 1e-3f);
    } else {
      EXPECT_FLOAT_EQ(view.y, 24.0f);
    }
    RunRightJumping(1.5, "running on");
  }
  EXPECT_GT(Feet().x, 45.0f) << "near the level's end";
}

INSTANTIATE_TEST_SUITE_P(Screens, TurnedPhoneTest,
                         testing::Values(glm::ivec2(390, 844), glm::ivec2(844, 390)), SizeName);

}  // namespace
}  // namespace lm
