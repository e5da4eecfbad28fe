#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ArtLibrary.h"
#include "content/templates/WidgetTemplates.h"
#include "engine/object/ObjectStore.h"
#include "framework/ui/DialogBgCreator.h"
#include "framework/ui/InputManager.h"
#include "framework/ui/KTRButton3D.h"
#include "framework/ui/KTRSlider.h"
#include "framework/ui/PopUp.h"
#include "support/CallRecorder.h"
#include "support/RenderTest.h"

namespace lm {
namespace {

constexpr Color32 kSky{143, 212, 255, 255};
constexpr Color32 kPanel{255, 243, 214, 255};
constexpr Color32 kOutline{45, 27, 61, 255};

// Writes down what the widgets call by name, a slider with its value on release.
using Screen = test::CallRecorder<test::Call<"OnBtnPlay">,
                                  test::Call<"OnSliderInputUp", KTRSlider*, "released at">>;

// The widgets on a phone-sized landscape screen under a camera of size 5, with the pointer
// going through the dispatcher.
class WidgetTemplatesTest : public test::RenderTest {
 protected:
  WidgetTemplatesTest() : test::RenderTest(Phone()) {
    camera_ = MakeCamera(5.0f, Color::FromColor32(kSky));
    auto* input = CreateGameObject("input")->AddComponent<InputManager>();
    input->AddInputCamera(camera_);
    style_.pixelsPerUnit = ArtLibrary::PixelsPerUnitFor(5.0f);
    screen_ = CreateGameObject("screen")->AddComponent<Screen>();
    screen_->describe = [](Object& slider) {
      return std::to_string(dynamic_cast<KTRSlider&>(slider).GetSliderValue());
    };
  }
  static EngineConfig Phone() {
    EngineConfig c;
    c.screenWidth = 1600;
    c.screenHeight = 720;
    return c;
  }
  glm::vec2 Pixel(glm::vec2 world) const {
    const glm::vec3 p = camera_->WorldToScreenPoint({world, 0.0f});
    return {p.x, p.y};
  }
  void Pointer(glm::vec2 world, bool down) {
    engine().input().QueuePointerMove(Pixel(world));
    engine().input().QueueMouseButton(0, down);
    Step();
  }
  template <class T>
  T* Place(const T& templ, glm::vec2 at) {
    T* copy = Instantiate(templ);
    copy->transform().SetPosition({at, 0.0f});
    return copy;
  }

  Camera* camera_;
  WidgetTemplates::Style style_;
  Screen* screen_;
};

TEST_F(WidgetTemplatesTest, ACaptionButtonClicksAndShowsAPopUpAsHighAsItsText) {
  KTRButton3D* button = Place(*WidgetTemplates::CaptionButton(style_, "Play"), {0.0f, 2.0f});
  button->function = "OnBtnPlay";
  button->callFunctionOn = &screen_->gameObject();
  button->popUpPrefab = WidgetTemplates::PopUpBox({style_.pixelsPerUnit, 0, 10});
  button->popUpOffset = {0.0f, -2.0f, 0.0f};
  button->popUpText = "Play the level you chose, from its start to its end";
  EXPECT_EQ(button->textBtn->text, "Play");

  Pointer({1.0f, 2.3f}, true);
  EXPECT_EQ(button->transParent->localScale(), glm::vec3(0.94f, 0.94f, 1.0f));
  ASSERT_TRUE(button->popUp);
  PopUp* popUp = button->popUp.Get();
  EXPECT_GT(popUp->text->lineCount(), 1) << "wrapped in the box";
  const float height = popUp->bgCreator->size.y;
  EXPECT_NEAR(height, popUp->text->textBounds().size().y + 0.6f, 1e-4f);
  StepSeconds(0.3);  // open
  const Texture2D frame = Frame();
  // The box stands centred 2 below the button, the text over it.
  const float halfWidth = WidgetTemplates::kPopUpWidth / 2.0f;
  EXPECT_TRUE(test::Near(At(frame, *camera_, {-halfWidth + 0.2f, 0.0f, 0}), kPanel));
  EXPECT_TRUE(test::Near(At(frame, *camera_, {-halfWidth + 0.03f, 0.0f, 0}), kOutline, 40));
  EXPECT_TRUE(test::Near(At(frame, *camera_, {0.0f, height / 2.0f + 0.1f, 0}), kSky));
  EXPECT_TRUE(test::Near(At(frame, *camera_, {-1.0f, 2.2f, 0}), {255, 201, 58, 255}, 8))
      << "the yellow face";

  Pointer({1.0f, 2.3f}, false);
  EXPECT_EQ(screen_->calls, std::vector<std::string>{"OnBtnPlay"});
  EXPECT_TRUE(button->audioEffect->getIsPlaying()) << "the click";
  EXPECT_EQ(button->transParent->localScale(), glm::vec3(1.0f));
  StepSeconds(0.3);
  EXPECT_EQ(FindObjectOfType<PopUp>(), nullptr) << "closed and gone";
}

TEST_F(WidgetTemplatesTest, AnIconButtonClicksWhereItsRoundFaceIs) {
  KTRButton3D* button = Place(*WidgetTemplates::IconButton(style_, "settings"), {3.0f, 0.0f});
  button->function = "OnBtnPlay";
  button->callFunctionOn = &screen_->gameObject();
  ASSERT_EQ(button->srsBtn.size(), 2u);
  EXPECT_TRUE(button->srsBtn[1]->sprite) << "the icon";
  for (const glm::vec2 at : {glm::vec2(4.0f, 0.0f), glm::vec2(3.3f, -0.3f)}) {
    Pointer(at, true);
    Pointer(at, false);
  }
  EXPECT_EQ(screen_->calls, std::vector<std::string>{"OnBtnPlay"}) << "only on its face";
}

TEST_F(WidgetTemplatesTest, TheSliderKnobRunsBetweenTheEndsOfItsRail) {
  GameObject* rail = Place(*WidgetTemplates::Slider(style_), {-1.0f, -3.0f});
  auto* slider = rail->GetComponentInChildren<KTRSlider>();
  slider->updateCallOnObj = &screen_->gameObject();
  slider->SetSliderValue(0.5f);
  EXPECT_EQ(slider->transform().position(), glm::vec3(-1.0f, -3.0f, 0.0f));
  const std::shared_ptr<Sprite> knobPicture = slider->srSprite->sprite;

  Pointer({-0.8f, -3.2f}, true);  // on the knob, off its middle
  EXPECT_NE(slider->srSprite->sprite, knobPicture) << "pressed";
  Pointer({6.0f, -3.5f}, true);
  EXPECT_NEAR(slider->transform().position().x, -1.0f + WidgetTemplates::kKnobTravel, 1e-5f);
  Pointer({6.0f, -3.5f}, false);
  EXPECT_EQ(screen_->calls, std::vector<std::string>{"released at 1.000000"});
  EXPECT_EQ(slider->srSprite->sprite, knobPicture);
  EXPECT_TRUE(slider->audioInput->getIsPlaying());
}

TEST_F(WidgetTemplatesTest, ThePanelIsDrawnWithItsBorderAllRoundAndRoundedCorners) {
  const glm::vec2 size(5.0f, 3.0f);
  const glm::vec2 centre(-3.0f, 1.0f);
  Place(*WidgetTemplates::Panel(style_, size), centre);
  const Texture2D frame = Frame();
  const glm::vec2 h = size / 2.0f;
  // The border runs 0.03 to 0.09 in from the outer edge; each corner is rounded off, so that a
  // point 0.08 in from both sides of it is outside.
  struct Sample {
    glm::vec2 offset;  // from the centre
    Color32 colour;
  };
  const Sample samples[] = {
      {{0.0f, 0.0f}, kPanel},
      {{-h.x + 0.06f, 0.0f}, kOutline},
      {{h.x - 0.06f, 0.0f}, kOutline},
      {{0.0f, h.y - 0.06f}, kOutline},
      {{0.0f, -h.y + 0.06f}, kOutline},
      {{-h.x + 0.3f, h.y - 0.3f}, kPanel},
      {{h.x - 0.3f, -h.y + 0.3f}, kPanel},
      {{-h.x + 0.08f, -h.y + 0.08f}, kSky},
      {{h.x - 0.08f, h.y - 0.08f}, kSky},
      {{-h.x + 0.08f, h.y - 0.08f}, kSky},
      {{h.x - 0.08f, -h.y + 0.08f}, kSky},
      {{-h.x + 0.06f, h.y - 0.43f}, kOutline},
      {{h.x - 0.43f, -h.y + 0.06f}, kOutline},
      {{h.x + 0.05f, 0.0f}, kSky},
  };
  for (const Sample& s : samples) {
    SCOPED_TRACE(testing::Message() << s.offset.x << ", " << s.offset.y);
    EXPECT_TRUE(test::Near(At(frame, *camera_, {centre + s.offset, 0.0f}), s.colour, 40));
  }
}

// Across each side of a panel, the pixels just before a corner ends and just after its edge
// starts, from the outside in past the border: a step where the two pictures meet shows as a
// difference. Screen heights of phones and tablets, the panel off the pixel grid.
TEST_F(WidgetTemplatesTest, PanelCornersAndEdgesMeetOnWholePixelsAtEveryScale) {
  const glm::vec2 size(4.3f, 2.9f);
  const glm::vec2 centre(0.37f, -0.21f);
  for (const int height : {720, 844, 1080, 1280, 1536}) {
    SCOPED_TRACE(testing::Message() << "screen height " << height);
    engine().app().screenHeight = height;
    WidgetTemplates::Style style = style_;
    style.pixelsPerUnit = ArtLibrary::PixelsPerUnitFor(5.0f);
    DialogBgCreator* panel = Place(*WidgetTemplates::Panel(style, size), centre);
    // A panel that stays: from its second frame the turned edges are drawn from their copies.
    Frame();
    const Texture2D frame = Frame();
    Destroy(&panel->gameObject());
    const float pixel = 10.0f / static_cast<float>(height);
    const glm::vec2 h = size / 2.0f;
    const float joint = 0.5f;  // a corner's side
    struct Side {
      glm::vec2 outer;   // a point on the outer edge, at the joint of corner and edge
      glm::vec2 inward;  // towards the middle of the panel
      glm::vec2 along;   // from the edge into the corner
    };
    const Side sides[] = {
        {{centre.x + h.x, centre.y + h.y - joint}, {-1, 0}, {0, 1}},
        {{centre.x + h.x, centre.y - h.y + joint}, {-1, 0}, {0, -1}},
        {{centre.x - h.x, centre.y + h.y - joint}, {1, 0}, {0, 1}},
        {{centre.x - h.x, centre.y - h.y + joint}, {1, 0}, {0, -1}},
        {{centre.x + h.x - joint, centre.y + h.y}, {0, -1}, {1, 0}},
        {{centre.x - h.x + joint, centre.y + h.y}, {0, -1}, {-1, 0}},
        {{centre.x + h.x - joint, centre.y - h.y}, {0, 1}, {1, 0}},
        {{centre.x - h.x + joint, centre.y - h.y}, {0, 1}, {-1, 0}},
    };
    int steps = 0;
    for (const Side& s : sides) {
      for (int i = -2; i < 24; ++i) {
        const glm::vec2 across = s.outer + s.inward * (static_cast<float>(i) * pixel);
        const Color32 inCorner = At(frame, *camera_, {across + s.along * (2.5f * pixel), 0});
        const Color32 inEdge = At(frame, *camera_, {across - s.along * (2.5f * pixel), 0});
        // The pictures' anti-aliasing may differ by a shade; a step is far more.
        steps += test::Near(inCorner, inEdge, 24) ? 0 : 1;
      }
    }
    EXPECT_EQ(steps, 0) << "pixels that differ between a corner and the edge beside it";
  }
}

}  // namespace
}  // namespace lm
