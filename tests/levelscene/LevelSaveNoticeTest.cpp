#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "framework/ui/DialogBgCreator.h"
#include "framework/ui/ScreenLayout.h"
#include "framework/ui/ScrollZone.h"
#include "levelscene/LevelSceneFixture.h"

namespace lm {
namespace {

struct NoticeCase {
  glm::ivec2 size;
  SystemLanguage language;
  const char* name;
  // Whether the screen has room for the notice beside every control; else (a phone held upright
  // of 16:9) it lies halfway between the controls above and below, over their edges only.
  bool roomy;
};

// The notice that the level can't be saved, on phones held both ways and on a desktop's window,
// in the languages whose sentence is longest.
class LevelSaveNoticeTest : public test::LevelSceneFixture,
                            public ::testing::WithParamInterface<NoticeCase> {
 protected:
  LevelSaveNoticeTest()
      : LevelSceneFixture(test::Phone(GetParam().size.x, GetParam().size.y, GetParam().language)) {}

  struct Rect {
    glm::vec2 lo, hi;
    bool Overlaps(const Rect& o) const {
      return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
    }
  };
  static Rect OnScreen(const Collider& box) {
    const Camera& cam = CameraOf(box.gameObject());
    const Bounds b = box.WorldBox().WorldBounds();
    return {glm::vec2(cam.WorldToScreenPoint(b.min)), glm::vec2(cam.WorldToScreenPoint(b.max))};
  }
  // A box of that size, in its object's units, around the object's origin.
  static Rect OnScreen(const Component& on, glm::vec2 size) {
    const Camera& cam = CameraOf(on.gameObject());
    const glm::vec3 half = glm::vec3(size * 0.5f, 0.0f) * on.transform().lossyScale();
    const glm::vec3 at = on.transform().position();
    return {glm::vec2(cam.WorldToScreenPoint(at - half)),
            glm::vec2(cam.WorldToScreenPoint(at + half))};
  }
  // What the editor shows over the level beside the palette: its buttons and the plates under
  // their captions and labels.
  static std::vector<Rect> Controls() {
    std::vector<Rect> rects;
    const GameObject& controls = *Screen().createParent;
    for (const BoxCollider* box : controls.GetComponentsInChildren<BoxCollider>()) {
      const GameObject& o = box->gameObject();
      if (o.GetComponent<KTRButton3D>() == nullptr ||
          o.GetComponentInParent<ScrollZone>() != nullptr)
        continue;
      rects.push_back(OnScreen(*box));
    }
    for (const DialogBgCreator* plate : controls.GetComponentsInChildren<DialogBgCreator>()) {
      if (plate->gameObject().GetComponentInParent<ScrollZone>() == nullptr)
        rects.push_back(OnScreen(*plate, plate->size));
    }
    return rects;
  }
};

TEST_P(LevelSaveNoticeTest, TheNoticeIsWholeInTheSafeAreaAtItsFontSizeAndClearOfTheControls) {
  Open("[]", false);
  SaveNotice().OnLevelNotSaved();
  Step(20);  // its opening has grown it to its size
  const PopUp& notice = *SaveNotice().popUpNotSaved;
  ASSERT_EQ(ShownText(notice), Text("levelNotSaved_Text"));
  EXPECT_EQ(notice.text->shownFontSize(), notice.text->fontSize) << "not shrunk to fit";

  const Rect box = OnScreen(*notice.bgCreator, notice.bgCreator->size);
  const glm::vec4 safe = ScreenLayout::safePixels();
  EXPECT_GE(box.lo.x, safe.x);
  EXPECT_GE(box.lo.y, safe.y);
  EXPECT_LE(box.hi.x, safe.x + safe.z);
  EXPECT_LE(box.hi.y, safe.y + safe.w);
  const Rect palette = OnScreen(*Palette().scrollZoneAssets->zoneCollider);
  EXPECT_GE(box.lo.x, palette.hi.x) << "right of the palette";
  const std::vector<Rect> controls = Controls();
  EXPECT_GE(controls.size(), 10u) << "the buttons and their plates";
  for (size_t i = 0; i < controls.size(); ++i) {
    const Rect& c = controls[i];
    SCOPED_TRACE(testing::Message() << "control " << i << " at " << c.lo.x << "," << c.lo.y
                                    << " to " << c.hi.x << "," << c.hi.y);
    if (GetParam().roomy) {
      EXPECT_FALSE(box.Overlaps(c));
    } else {
      const glm::vec2 middle = 0.5f * (c.lo + c.hi);
      EXPECT_FALSE(box.Overlaps({middle, middle})) << "covers the control's middle";
    }
  }
}

std::vector<NoticeCase> Cases() {
  std::vector<NoticeCase> cases;
  const struct {
    glm::ivec2 size;
    const char* name;
    bool roomy;
  } screens[] = {{{390, 844}, "390x844", true},
                 {{720, 1280}, "720x1280", false},
                 {{1280, 720}, "1280x720", true},
                 {{2400, 1080}, "2400x1080", true}};
  const struct {
    SystemLanguage language;
    const char* name;
  } languages[] = {{SystemLanguage::English, "EN"},
                   {SystemLanguage::German, "DE"},
                   {SystemLanguage::Russian, "RU"}};
  for (const auto& s : screens) {
    for (const auto& l : languages)
      cases.push_back({s.size, l.language, s.name, s.roomy});
  }
  return cases;
}

std::string CaseName(const testing::TestParamInfo<NoticeCase>& info) {
  const char* language = info.param.language == SystemLanguage::English  ? "EN"
                         : info.param.language == SystemLanguage::German ? "DE"
                                                                         : "RU";
  return std::string(language) + "_" + info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelSaveNoticeTest, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace lm
