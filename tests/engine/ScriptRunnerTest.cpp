#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/ScriptRunner.h"
#include "engine/core/Application.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/Png.h"
#include "support/RenderTest.h"

namespace lm {
namespace {

TEST(ScriptTest, BadLinesAreReportedWithTheirLineNumber) {
  struct Case {
    std::string script;
    int line;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"wait 1\njump 3 4\n", 2, "unknown command \"jump\""},
      {"# a comment\n\ntap 10\n", 3, "tap takes 2 numbers"},
      {"frames 2.5\n", 1, "whole number"},
      {"wait -1\n", 1, "cannot be negative"},
      {"move 1,5 2\n", 1, "\"1,5\" is not a number"},
      {"key f13 down\n", 1, "unknown key \"f13\""},
      {"key space sideways\n", 1, "down or up"},
      {"screenshot shot.jpg\n", 1, "ending in .png"},
      {"up now\n", 1, "up takes 0 numbers"},
      {"type \\q\n", 1, "escapes"},
      {"quit\nquit\ndrag 1 2 3 4\n", 3, "drag takes 5 numbers"},
      {"wait 86401\n", 1, "more than a day"},
      {"frames 5184001\n", 1, "at most 5184000"},
      {"drag 1 2 3 4 90000\n", 1, "more than a day"},
      {"resize 63 720\n", 1, "64 to 8192 pixels"},
      {"resize 1280 8193\n", 1, "64 to 8192 pixels"},
      {"resize 1280.5 720\n", 1, "64 to 8192 pixels"},
      {"state now\n", 1, "state takes 0 numbers"},
      {"finger 1\n", 1, "down X Y, move X Y or up"},
      {"finger 1 down 10\n", 1, "down X Y, move X Y or up"},
      {"finger 1 up 10 20\n", 1, "down X Y, move X Y or up"},
      {"finger 1 press 10 20\n", 1, "down X Y, move X Y or up"},
      {"finger 1 down 10 x\n", 1, "\"x\" is not a number"},
      {"finger -1 down 10 20\n", 1, "whole number of 0 or more, not \"-1\""},
      {"finger 1.5 down 10 20\n", 1, "not \"1.5\""},
      {"finger one down 10 20\n", 1, "not \"one\""},
      {"finger 99999999999999999999 down 1 2\n", 1, "whole number of 0 or more"},
      {"finger 2 down 1 2\nwait 1\nfinger 2 down 3 4\n", 3, "finger 2 is down already"},
      {"finger 2 down 1 2\nfinger 3 move 3 4\n", 2, "finger 3 is not down"},
      {"finger 2 down 1 2\nfinger 2 up\nfinger 2 up\n", 3, "finger 2 is not down"},
  };
  for (const Case& c : cases) {
    try {
      Script::Parse(c.script, "demo.txt");
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line(), c.line) << c.script;
      const std::string what = e.what();
      EXPECT_EQ(what.rfind("demo.txt:" + std::to_string(c.line) + ": ", 0), 0u) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
}

TEST(ScriptTest, CommandsKeepTheirArgumentsAndTypedTextItsEscapes) {
  const Script s = Script::Parse(
      "  # set-up\r\nwait 0.5\r\ndrag 10 20 30 40 1.5\ntype Hallo Welt\\n\\b!\nkey escape up\n"
      "wait 86400\nresize 390 844\nfinger 12 down 5 6.5\nfinger 3 down 7 8\nfinger 12 move 9 10\n"
      "finger 12 up\nfinger 12 down 1 1\nstate\n",
      "s");
  ASSERT_EQ(s.commands().size(), 12u);
  EXPECT_EQ(s.commands()[0].line, 2);
  EXPECT_DOUBLE_EQ(s.commands()[0].seconds, 0.5);
  EXPECT_EQ(s.commands()[1].to, glm::vec2(30, 40));
  EXPECT_EQ(s.commands()[2].text, "Hallo Welt\n\b!");
  EXPECT_EQ(s.commands()[3].key, KeyCode::Escape);
  EXPECT_FALSE(s.commands()[3].down);
  EXPECT_DOUBLE_EQ(s.commands()[4].seconds, 86400.0) << "a day is allowed";
  EXPECT_EQ(s.commands()[5].from, glm::vec2(390, 844));
  struct Finger {
    int64_t id;
    TouchPhase phase;
    glm::vec2 at;
  };
  const Finger fingers[] = {{12, TouchPhase::Began, {5, 6.5f}},
                            {3, TouchPhase::Began, {7, 8}},
                            {12, TouchPhase::Moved, {9, 10}},
                            {12, TouchPhase::Ended, {0, 0}},
                            {12, TouchPhase::Began, {1, 1}}};
  for (size_t i = 0; i < std::size(fingers); ++i) {
    const ScriptCommand& c = s.commands()[6 + i];
    EXPECT_EQ(c.kind, ScriptCommand::Kind::Finger) << i;
    EXPECT_EQ(c.finger, fingers[i].id) << i;
    EXPECT_EQ(c.phase, fingers[i].phase) << i;
    EXPECT_EQ(c.from, fingers[i].at) << i;
  }
  EXPECT_EQ(s.commands()[11].kind, ScriptCommand::Kind::State);
}

// Records what the game saw each frame.
class InputRecorder : public Component {
  LM_COMPONENT(InputRecorder, Component)

 public:
  struct Seen {
    int frame;
    bool held;
    glm::vec2 pointer;
    std::string typed;
    float scroll;
    bool space;
  };
  std::vector<Seen> frames;

 protected:
  void Update() override {
    frames.push_back({Time::frameCount(), Input::GetButton(Input::kPointerButton),
                      glm::vec2(Input::mousePosition()), Input::inputString(),
                      Input::GetAxis(Input::kScrollAxis), Input::GetKey(KeyCode::Space)});
  }
};

class ScriptRunnerTest : public test::RenderTest {
 protected:
  InputRecorder* recorder_ = CreateGameObject("rec")->AddComponent<InputRecorder>();

  ScriptRunner& Run(const std::string& text) {
    return engine().AddSystem<ScriptRunner>(Script::Parse(text, "test.txt"));
  }
  const InputRecorder::Seen& At(int frame) const {
    for (const auto& s : recorder_->frames) {
      if (s.frame == frame) return s;
    }
    throw std::out_of_range("frame not recorded");
  }
};

TEST_F(ScriptRunnerTest, PointerCommandsArriveInScreenPixelsFromTheBottom) {
  ScriptRunner& runner =
      Run("tap 100 20\n"
          "frames 3\n"
          "down 0 720\nframes 1\n"
          "drag 0 720 400 320 0.1\n"
          "scroll -2\nkey space down\ntype ab\\b\n"
          "frames 1\nkey space up\nquit\n");
  driver().StepUntil([&] { return engine().quitRequested(); }, 100);
  ASSERT_TRUE(runner.finished());
  EXPECT_FALSE(runner.failed());
  EXPECT_TRUE(At(1).held);
  EXPECT_EQ(At(1).pointer, glm::vec2(100, 700));  // 20 below the top of 720 rows
  EXPECT_FALSE(At(2).held);
  EXPECT_TRUE(At(4).held);
  EXPECT_EQ(At(4).pointer, glm::vec2(0, 0));
  // The drag moves a little each frame for 0.1 s (6 frames), then lets go at its end.
  const auto& mid = At(8);
  EXPECT_TRUE(mid.held);
  EXPECT_GT(mid.pointer.x, 0.0f);
  EXPECT_LT(mid.pointer.x, 400.0f);
  const int end = recorder_->frames.back().frame;
  const auto& afterDrag = At(end - 1);
  EXPECT_EQ(afterDrag.pointer, glm::vec2(400, 400));
  EXPECT_FALSE(afterDrag.held);
  EXPECT_EQ(afterDrag.typed, "ab\b");
  EXPECT_FLOAT_EQ(afterDrag.scroll, -0.2f);
  EXPECT_TRUE(afterDrag.space);
  EXPECT_FALSE(At(end).space);
}

TEST_F(ScriptRunnerTest, WaitCountsFrameTimeAndScreenshotsWriteTheDrawnFrame) {
  MakeCamera(12.0f, {0, 0, 0, 1});
  MakeSprite(Solid({255, 0, 0, 255}), 4.0f, {-14, 8, 0});  // near the top-left corner
  const auto shot = dataDir() / "shot.png";
  ScriptRunner& runner = Run("wait 0.5\nscreenshot " + shot.string() + "\n");
  driver().StepUntil([&] { return runner.finished(); }, 100);
  // 30 frames of 1/60 s are half a second; the screenshot is taken in the frame after, and the
  // script ends once that frame is over.
  EXPECT_EQ(recorder_->frames.back().frame, 32);
  const std::string png = test::ReadFile(shot);
  Texture2D picture(1, 1);
  ASSERT_TRUE(LoadImage(picture, {reinterpret_cast<const uint8_t*>(png.data()), png.size()}));
  EXPECT_EQ(picture.width(), 1280);
  EXPECT_EQ(picture.GetPixel(640 - 14 * 30, 360 + 8 * 30), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(picture.GetPixel(640, 360), (Color32{0, 0, 0, 255}));
}

// Shows a square while the game sees a "z" typed.
class ShowsTypedZ : public Component {
  LM_COMPONENT(ShowsTypedZ, Component)

 public:
  Ref<SpriteRenderer> square;

 protected:
  void Update() override {
    square->SetEnabled(Input::inputString().find('z') != std::string::npos);
  }
};

TEST_F(ScriptRunnerTest, AScreenshotShowsTheFrameBeforeTheNextCommandsInput) {
  const Camera* camera = MakeCamera(12.0f, {0, 0, 0, 1});
  auto* shows = CreateGameObject("shows")->AddComponent<ShowsTypedZ>();
  shows->square = MakeSprite(Solid({255, 0, 0, 255}), 4.0f, {0, 0, 0});
  const auto before = dataDir() / "before.png";
  const auto typed = dataDir() / "typed.png";
  ScriptRunner& runner = Run("frames 1\nscreenshot " + before.string() + "\ntype z\nscreenshot " +
                             typed.string() + "\n");
  driver().StepUntil([&] { return runner.finished(); }, 100);
  for (const auto& [file, red] : {std::pair{before, false}, std::pair{typed, true}}) {
    const std::string png = test::ReadFile(file);
    Texture2D picture(1, 1);
    ASSERT_TRUE(LoadImage(picture, {reinterpret_cast<const uint8_t*>(png.data()), png.size()}));
    const Color32 expected = red ? Color32{255, 0, 0, 255} : Color32{0, 0, 0, 255};
    EXPECT_EQ(test::RenderTest::At(picture, *camera, {0, 0, 0}), expected) << file;
  }
}

TEST_F(ScriptRunnerTest, AResizeWithoutAWindowChangesTheScreenAndThePicture) {
  const auto shot = dataDir() / "small.png";
  ScriptRunner& runner = Run("resize 390 844\nframes 1\nscreenshot " + shot.string() + "\n");
  driver().StepUntil([&] { return runner.finished(); }, 100);
  EXPECT_EQ(Screen::width(), 390);
  EXPECT_EQ(Screen::height(), 844);
  const std::string png = test::ReadFile(shot);
  Texture2D picture(1, 1);
  ASSERT_TRUE(LoadImage(picture, {reinterpret_cast<const uint8_t*>(png.data()), png.size()}));
  EXPECT_EQ(picture.width(), 390);
  EXPECT_EQ(picture.height(), 844);
}

TEST_F(ScriptRunnerTest, AFingerInARunThatReadsNoPlatformEventsFailsWithItsLine) {
  ScriptRunner& runner = Run("frames 1\nfinger 1 down 10 10\nwait 5\n");
  driver().StepUntil([&] { return engine().quitRequested(); }, 100);
  ASSERT_TRUE(runner.failed());
  EXPECT_EQ(runner.error().rfind("test.txt:2: ", 0), 0u) << runner.error();
  EXPECT_NE(runner.error().find("no platform events"), std::string::npos) << runner.error();
}

TEST_F(ScriptRunnerTest, AScreenshotThatCannotBeWrittenFailsWithItsLineAndQuits) {
  ScriptRunner& runner =
      Run("frames 1\nscreenshot " + (dataDir() / "missing" / "x.png").string() + "\nwait 5\n");
  driver().StepUntil([&] { return engine().quitRequested(); }, 100);
  ASSERT_TRUE(runner.failed());
  EXPECT_EQ(runner.error().rfind("test.txt:2: ", 0), 0u) << runner.error();
  EXPECT_TRUE(runner.finished());
  EXPECT_EQ(log_.Count(LogType::Error, "test.txt:2:"), 1);
}

}  // namespace
}  // namespace lm
