#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/RenderSystem.h"
#include "engine/sdl/SurfaceTarget.h"
#include "levels/LevelInventoryManager.h"
#include "levelscene/LevelSceneFixture.h"
#include "levelscene/ScreenshotCtrl.h"
#include "support/FileSizeLimit.h"

namespace lm {
namespace {

namespace fs = std::filesystem;
using test::LevelOf;

TEST(ScreenshotCtrlTest, TheRectangleFollowsTheScreenHeightAndFitsAScreenHeldUpright) {
  struct Case {
    glm::ivec2 screen;
    glm::vec4 rect;
  };
  const Case cases[] = {
      {{1920, 1080}, {600, 360, 720, 360}},
      {{1024, 768}, {256, 256, 512, 256}},
      {{1280, 720}, {400, 240, 480, 240}},
      // Halves of whole centres go to the even neighbour: 540.5 gives 540, 384.5 gives 384.
      {{1081, 769}, {540 - 256.333f, 384 - 128.1667f, 512.667f, 256.333f}},
      // Mend: upright, the height's share (853 wide) would reach past the sides.
      {{720, 1280}, {0, 460, 720, 360}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
    const glm::vec4 r = ScreenshotCtrl::CaptureRect(c.screen);
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(r[i], c.rect[i], 1e-3f) << i;
  }
}

// Reads the whole screen right after the level camera has drawn, as the capturer does.
class LevelOnlyFrame : public Component {
  LM_COMPONENT(LevelOnlyFrame, Component)

 public:
  std::shared_ptr<Texture2D> frame;

 protected:
  void OnPostRender(Camera& camera) override {
    (void)camera;
    frame = std::make_shared<Texture2D>(Screen::width(), Screen::height());
    ScreenCapture::ReadPixels({0, 0, Screen::width(), Screen::height()}, *frame, 0, 0);
  }
};

// The level scene drawn into a picture in memory of the screen's size.
class LevelThumbnailTest : public test::LevelSceneFixture {
 protected:
  explicit LevelThumbnailTest(glm::ivec2 screen = {1920, 1080})
      : LevelSceneFixture(test::Phone(screen.x, screen.y)) {
    engine().AddSystem<RenderSystem>(std::make_unique<SurfaceTarget>(screen));
  }

  // Still pieces only, so that two frames draw the same.
  static std::string StillLevel() {
    return LevelOf({{PieceId::GroundTop, -3, -2},
                    {PieceId::GroundTop, -2, -2},
                    {PieceId::StoneBlock, 2, 0},
                    {PieceId::Crate, 5, 3},
                    {PieceId::Rock, 0, -1}});
  }
  fs::path LevelFile() const { return dataDir() / "myLevels" / (std::string(kLevelName) + ".lvl"); }
  std::string File() const { return fs::exists(LevelFile()) ? test::ReadFile(LevelFile()) : ""; }
  std::string Line(int n) const {
    std::string file = File();
    for (int i = 0; i < n; ++i)
      file.erase(0, file.find('\n') + 1);
    return file.substr(0, file.find('\n'));
  }
  static ScreenshotCtrl& Capturer() { return *Thumbnails().screenshotCtrl; }
  void Capture() {
    TapButton("OnBtnScreenshot");
    ASSERT_TRUE(Thumbnails().dialogScreenshot->activeSelf());
    ASSERT_FALSE(Capturer().IsPending());
  }
  void Drag(glm::vec2 from, glm::vec2 to) {
    const auto at = [](glm::vec2 w) {
      return glm::vec2(LevelCamera().WorldToScreenPoint({w, 0.0f}));
    };
    Touch(0, at(from), TouchPhase::Began);
    Step();
    Touch(0, at(to), TouchPhase::Moved);
    Step();
    Touch(0, at(to), TouchPhase::Ended);
    Step();
  }
};

TEST_F(LevelThumbnailTest, AThumbnailCopiesTheMiddleOfTheLevelViewScaledTo512By256AndIsSaved) {
  Open(StillLevel(), false);
  auto* probe = LevelCamera().gameObject().AddComponent<LevelOnlyFrame>();
  Capture();
  EXPECT_EQ(Capturer().GetRectScreenshot(), glm::vec4(600, 360, 720, 360));
  const std::shared_ptr<Texture2D> shown = Capturer().GetScreenshot();
  ASSERT_TRUE(shown);
  ASSERT_EQ(shown->width(), 512);
  ASSERT_EQ(shown->height(), 256);
  ASSERT_TRUE(probe->frame);
  Texture2D expected(720, 360);
  expected.SetPixels(probe->frame->GetPixels(600, 360, 720, 360));
  expected.ScaleBilinear(512, 256);
  EXPECT_EQ(shown->pixels(), expected.pixels()) << "the level alone, without the controls";

  TapButton("OnBtnUseScreenshot");
  EXPECT_FALSE(Thumbnails().dialogScreenshot->activeSelf());
  const std::string thumb = Line(0);
  EXPECT_TRUE(thumb.starts_with("[137,80,78,71,13,10,26,10,")) << thumb.substr(0, 40);
  EXPECT_EQ(Line(1), StillLevel());
  const std::shared_ptr<Texture2D> stored = LevelInventoryManager::ConvertStringToTexture(thumb);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->pixels(), shown->pixels());
  EXPECT_EQ(Manager().levelData.texThumb, shown);
  EXPECT_EQ(LevelInventoryManager::GetLevelData(kLevelName).sTexData, thumb);

  // Later saves keep the picture.
  Drag({2.0f, 0.0f}, {2.0f, 3.0f});
  EXPECT_EQ(Line(0), thumb);
  EXPECT_NE(Line(1), StillLevel());

  // Undone and redone like any other change.
  TapButton("OnBtnUndo");
  EXPECT_EQ(Line(1), StillLevel());
  TapButton("OnBtnUndo");
  EXPECT_EQ(File(), "\n" + StillLevel() + "\n") << "no picture again";
  EXPECT_FALSE(Manager().levelData.texThumb);
  EXPECT_FALSE(LevelInventoryManager::GetLevelData(kLevelName).sTexData);
  TapButton("OnBtnRedo");
  EXPECT_EQ(File(), thumb + "\n" + StillLevel() + "\n");
  EXPECT_EQ(Manager().levelData.texThumb, shown);
}

TEST_F(LevelThumbnailTest, CancellingLeavesTheFileAndTheHistoryAsTheyWere) {
  Open(StillLevel(), false);
  Drag({2.0f, 0.0f}, {2.0f, 3.0f});
  const std::string before = File();
  const fs::file_time_type written = fs::last_write_time(LevelFile());
  Capture();
  TapButton("OnBtnCancelScreenshot");
  EXPECT_FALSE(Thumbnails().dialogScreenshot->activeSelf());
  EXPECT_EQ(File(), before);
  EXPECT_EQ(fs::last_write_time(LevelFile()), written);
  EXPECT_FALSE(Manager().levelData.texThumb);
  EXPECT_EQ(Editor().history().undoCount(), 1u) << "only the move";
}

// Back is the confirmation's cancel: the picture is dropped and the editor stays.
TEST_F(LevelThumbnailTest, BackDropsThePictureAndStaysInTheEditor) {
  Open(StillLevel(), false);
  const std::string before = File();
  Capture();
  engine().input().QueueKey(KeyCode::Escape, true);
  Step();
  engine().input().QueueKey(KeyCode::Escape, false);
  Step(2);
  EXPECT_FALSE(Thumbnails().dialogScreenshot->activeSelf());
  EXPECT_TRUE(Screen().GetIsCreate());
  EXPECT_FALSE(MenuLoaded());
  EXPECT_EQ(File(), before);
  EXPECT_FALSE(Manager().levelData.texThumb);
}

// A picture that can't be saved is not kept, neither in the level nor in the history, and the
// editor says that the level can't be saved.
TEST_F(LevelThumbnailTest, APictureThatCantBeSavedIsNotKeptAndTheEditorSaysSo) {
  if (!test::FileSizeLimit::Available()) GTEST_SKIP() << "no file size limit here";
  Open(StillLevel(), false);
  Drag({2.0f, 0.0f}, {2.0f, 3.0f});
  const std::string before = File();
  Capture();
  {
    test::FileSizeLimit limit(before.size());  // room for the level without a picture
    TapButton("OnBtnUseScreenshot");
  }
  EXPECT_FALSE(Thumbnails().dialogScreenshot->activeSelf());
  EXPECT_EQ(File(), before);
  EXPECT_FALSE(Manager().levelData.texThumb);
  EXPECT_EQ(Editor().history().undoCount(), 1u) << "only the move";
  EXPECT_EQ(ShownText(*SaveNotice().popUpNotSaved), Text("levelNotSaved_Text"));
}

// Mend: a level whose only content is a thumbnail keeps a level text, so it opens for editing.
TEST_F(LevelThumbnailTest, APictureOfANewLevelBeforeAnyPieceLeavesALevelToEdit) {
  Open(std::nullopt, false);
  Capture();
  TapButton("OnBtnUseScreenshot");
  EXPECT_EQ(Line(1), "[]");
  const LevelData listed = LevelInventoryManager::GetLevelData(kLevelName);
  ASSERT_TRUE(listed.sLvlData);
  EXPECT_EQ(*listed.sLvlData, "[]") << "the browser opens a level with a level text";
  LevelInventoryManager::LoadMySavedLevels();
  Global::loadLvlData = LevelInventoryManager::GetLevelData(kLevelName);
  ASSERT_TRUE(Global::loadLvlData.texThumb);
  Global::loadLvlAsPlay = false;
  engine().LoadSceneNow("levelBase");
  Step(2);
  EXPECT_TRUE(Screen().GetIsCreate());
  EXPECT_TRUE(Manager().levelData.texThumb);
}

// Mend: held upright, the picture spans the screen's width and has no blank bands.
class UprightThumbnailTest : public LevelThumbnailTest {
 protected:
  UprightThumbnailTest() : LevelThumbnailTest({720, 1280}) {}
};

TEST_F(UprightThumbnailTest, ThePictureSpansTheWidthWithoutBlankBands) {
  Open(StillLevel(), false);
  Capture();
  EXPECT_EQ(Capturer().GetRectScreenshot(), glm::vec4(0, 460, 720, 360));
  const std::shared_ptr<Texture2D> shown = Capturer().GetScreenshot();
  ASSERT_EQ(shown->width(), 512);
  // A band beyond the screen's edge would keep the picture's first, clear pixels.
  for (const Color32& p : shown->pixels())
    ASSERT_GT(p.a, 128) << "every pixel comes from the screen";
}

}  // namespace
}  // namespace lm
