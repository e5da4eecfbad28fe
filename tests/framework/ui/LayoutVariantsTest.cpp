#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/Camera.h"
#include "engine/text/TextLabel.h"
#include "framework/services/Global.h"
#include "framework/ui/LayoutVariants.h"
#include "framework/ui/ScreenLayout.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

// A phone held upright whose screen layout shows a 5 by 10 design, and a group of one part and
// one label on a content object, in a wide and a narrow arrangement.
class LayoutVariantsTest : public test::EngineTest {
 protected:
  LayoutVariantsTest() : EngineTest(Phone()) {
    Global::isMobilePlatform = true;
    GameObject* camera = CreateGameObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    layout_ = CreateGameObject("Layout")->AddComponent<ScreenLayout>();
    layout_->designSize = {5.0f, 10.0f};
    layout_->thumbUnits = 1.0f;
    layout_->Fit();
  }
  static EngineConfig Phone() {
    EngineConfig config;
    config.screenWidth = 390;
    config.screenHeight = 844;
    config.mobile = true;
    return config;
  }
  LayoutVariants& Group(glm::vec2 wide, glm::vec2 narrow) {
    GameObject* root = CreateGameObject("Group");
    root->SetActive(false);
    GameObject* content = CreateGameObject("Content", &root->transform());
    GameObject* part = CreateGameObject("Part", &content->transform());
    auto* label = CreateGameObject("Label", &content->transform())->AddComponent<TextLabel>();
    auto* variants = root->AddComponent<LayoutVariants>();
    variants->content = &content->transform();
    variants->parts = {&part->transform()};
    variants->labels = {label};
    variants->arrangements = {{wide, {{1.0f, 0.0f}}, {wide.x - 0.4f}},
                              {narrow, {{0.0f, 1.0f}}, {narrow.x - 0.4f}}};
    root->SetActive(true);
    return *variants;
  }

  ScreenLayout* layout_ = nullptr;
};

TEST_F(LayoutVariantsTest, TheFirstArrangementThatFitsPlacesThePartsAndSizesTheLabels) {
  const glm::vec2 room = layout_->safeSize();
  LayoutVariants& variants = Group({room.x + 1.0f, 3.0f}, {room.x - 1.0f, 3.0f});
  EXPECT_EQ(variants.current, 1) << "the wide one does not fit";
  EXPECT_EQ(glm::vec2(variants.parts[0]->localPosition()), glm::vec2(0.0f, 1.0f));
  EXPECT_FLOAT_EQ(variants.labels[0]->rectSize.x, room.x - 1.4f);
  EXPECT_FLOAT_EQ(variants.scale, 1.0f) << "what fits is not scaled";
}

// Where nothing fits, the narrowest arrangement shrinks to the room, but a button of the
// screen's smallest size stays thumb-sized.
TEST_F(LayoutVariantsTest, ATooBigGroupShrinksToTheRoomButNotBelowThumbSize) {
  const glm::vec2 room = layout_->safeSize();
  const float thumbPixels = ScreenLayout::kThumbMillimetres * ScreenLayout::PixelsPerMillimetre();
  const struct {
    float width;
    bool toRoom;  // else to the thumb floor
  } cases[] = {{room.x * 1.2f, true}, {room.x * 3.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    LayoutVariants& variants = Group({c.width + 2.0f, 3.0f}, {c.width, 3.0f});
    EXPECT_EQ(variants.current, 1);
    const float scale = variants.content->localScale().x;
    EXPECT_FLOAT_EQ(scale, variants.scale);
    EXPECT_LT(scale, 1.0f);
    if (c.toRoom) {
      EXPECT_NEAR(c.width * scale, room.x, 1e-3f) << "as wide as the room";
    } else {
      EXPECT_NEAR(scale * layout_->pixelsPerUnit(), thumbPixels, 1e-2f) << "a thumb's size";
      EXPECT_GT(c.width * scale, room.x) << "wider than the room, then";
    }
  }
}

// Turned across, the phone has room for the narrow arrangement at full size, though still not
// for the wide one: the arrangement stays and the shrinking goes.
TEST_F(LayoutVariantsTest, AResizeScalesAgainEvenWhenTheArrangementStays) {
  const glm::vec2 upright = layout_->safeSize();
  LayoutVariants& variants = Group({upright.x * 5.0f, 3.0f}, {upright.x * 1.1f, 3.0f});
  ASSERT_EQ(variants.current, 1);
  ASSERT_LT(variants.scale, 1.0f);
  engine().app().screenWidth = 844;
  engine().app().screenHeight = 390;
  Step(2);
  const glm::vec2 across = layout_->safeSize();
  ASSERT_GT(across.x, upright.x * 1.1f);
  ASSERT_LT(across.x, upright.x * 5.0f);
  EXPECT_EQ(variants.current, 1);
  EXPECT_FLOAT_EQ(variants.scale, 1.0f);
  EXPECT_FLOAT_EQ(variants.content->localScale().x, 1.0f);
  EXPECT_EQ(glm::vec2(variants.parts[0]->localPosition()), glm::vec2(0.0f, 1.0f));
}

}  // namespace
}  // namespace lm
