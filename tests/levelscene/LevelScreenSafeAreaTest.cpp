#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "framework/ui/ScreenLayout.h"
#include "framework/ui/ScrollZone.h"
#include "levelscene/LevelSceneFixture.h"
#include "levelscene/LevelScreenFit.h"
#include "play/CharInput.h"

namespace lm {
namespace {

struct SafeCase {
  glm::ivec2 size;
  bool phone;
};

EngineConfig Config(const SafeCase& c) {
  EngineConfig config = test::Phone(c.size.x, c.size.y);
  config.mobile = c.phone;
  return config;
}

// The level scene built for the screen it starts on, in play and in the editor.
class LevelScreenSafeAreaTest : public test::LevelSceneFixture,
                                public ::testing::WithParamInterface<SafeCase> {
 protected:
  LevelScreenSafeAreaTest() : LevelSceneFixture(Config(GetParam())) {}

  struct Rect {
    glm::vec2 lo, hi;
  };
  static Rect OnScreen(const Collider& box) {
    const Camera& cam = CameraOf(box.gameObject());
    const Bounds b = box.WorldBox().WorldBounds();
    return {glm::vec2(cam.WorldToScreenPoint(b.min)), glm::vec2(cam.WorldToScreenPoint(b.max))};
  }
  // The buttons of the controls, the palette's entries left out (they scroll).
  static std::vector<Rect> Buttons(const GameObject& controls) {
    std::vector<Rect> rects;
    for (const BoxCollider* box : controls.GetComponentsInChildren<BoxCollider>()) {
      const GameObject& o = box->gameObject();
      if (o.GetComponentInParent<ScrollZone>() != nullptr) continue;
      if (o.GetComponent<KTRButton3D>() == nullptr && o.GetComponent<CharInput>() == nullptr)
        continue;
      rects.push_back(OnScreen(*box));
    }
    return rects;
  }
  void ExpectInsideAndThumbSized(const GameObject& controls, size_t count) const {
    const glm::vec4 safe = ScreenLayout::safePixels();
    const float thumb = ScreenLayout::ThumbPixels();
    const std::vector<Rect> rects = Buttons(controls);
    EXPECT_EQ(rects.size(), count);
    for (size_t i = 0; i < rects.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "button " << i);
      const Rect& a = rects[i];
      EXPECT_GE(a.lo.x, safe.x - 0.5f);
      EXPECT_GE(a.lo.y, safe.y - 0.5f);
      EXPECT_LE(a.hi.x, safe.x + safe.z + 0.5f);
      EXPECT_LE(a.hi.y, safe.y + safe.w + 0.5f);
      if (GetParam().phone) {
        EXPECT_GE(a.hi.x - a.lo.x, thumb - 0.5f) << "narrower than a thumb";
        EXPECT_GE(a.hi.y - a.lo.y, thumb - 0.5f) << "lower than a thumb";
      }
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const Rect& b = rects[j];
        EXPECT_TRUE(a.hi.x <= b.lo.x || b.hi.x <= a.lo.x || a.hi.y <= b.lo.y || b.hi.y <= a.lo.y)
            << "overlaps button " << j;
      }
    }
  }
};

TEST_P(LevelScreenSafeAreaTest, ThePlayButtonsLieInTheSafeAreaAtThumbSize) {
  Open(test::GapLevel(), true);
  ExpectInsideAndThumbSized(*Screen().playParent, 4u);  // left, right, jump and pause
}

// The undo and redo, exit, test play, thumbnail and zoom, the camera's four arrows; the palette
// keeps to the safe area's left side.
TEST_P(LevelScreenSafeAreaTest, TheEditorsButtonsAndThePaletteLieInTheSafeAreaAtThumbSize) {
  Open(test::GapLevel(), false);
  ExpectInsideAndThumbSized(*Screen().createParent, 10u);
  const Rect palette = OnScreen(*Palette().scrollZoneAssets->zoneCollider);
  EXPECT_GE(palette.lo.x, ScreenLayout::safePixels().x - 0.5f);
}

// Built for the screen it starts on, then turned: the buttons keep a thumb's size on the turned
// screen too, in the editor and in its test play.
TEST_P(LevelScreenSafeAreaTest, TheButtonsStayThumbSizedAndInsideAfterATurn) {
  Open(test::GapLevel(), false);
  engine().app().screenWidth = GetParam().size.y;
  engine().app().screenHeight = GetParam().size.x;
  Step(2);
  ExpectInsideAndThumbSized(*Screen().createParent, 10u);
  TapButton("OnBtnTestPlay");
  ASSERT_TRUE(Screen().GetIsPlay());
  ExpectInsideAndThumbSized(*Screen().playParent, 4u);
}

std::string ScreenName(const testing::TestParamInfo<SafeCase>& info) {
  const SafeCase& c = info.param;
  return std::to_string(c.size.x) + "x" + std::to_string(c.size.y) +
         (c.phone ? "phone" : "desktop");
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelScreenSafeAreaTest,
                         ::testing::Values(SafeCase{{390, 844}, true}, SafeCase{{720, 1280}, true},
                                           SafeCase{{1080, 2400}, true},
                                           SafeCase{{2400, 1080}, true},
                                           SafeCase{{1280, 720}, true},
                                           SafeCase{{1280, 720}, false}),
                         ScreenName);

}  // namespace
}  // namespace lm
