#include <gtest/gtest.h>

#include <memory>

#include <fmt/format.h>

#include "engine/object/ObjectStore.h"
#include "engine/render/Texture2D.h"
#include "framework/ui/KTRSlider.h"
#include "framework/ui/PointerScene.h"
#include "support/CallRecorder.h"

namespace lm {
namespace {

// Writes down the slider's calls with the value it had at each: "update 0.5", "release 1".
using SliderLog = test::CallRecorder<test::Call<"OnSliderUpdate", KTRSlider*, "update">,
                                     test::Call<"OnSliderInputUp", KTRSlider*, "release">>;

// A rail from x = -1 to 3 around (1, -1), scaled by 2, so the knob's range -1..1 is the rail's
// own frame; the knob is a 0.5 box on it with a relay, and reports to a listener.
class KTRSliderTest : public test::PointerScene {
 protected:
  KTRSliderTest() {
    camera_->gameObject().SetTag("MainCamera");
    rail_ = CreateGameObject("rail");
    rail_->transform().SetPosition({1.0f, -1.0f, 0.0f});
    rail_->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    listener_ = CreateGameObject("listener")->AddComponent<SliderLog>();
    listener_->describe = [](Object& slider) {
      return fmt::format("{}", dynamic_cast<KTRSlider&>(slider).GetSliderValue());
    };
    SpawnBatch batch;
    GameObject* knob = &AddRelay("knob", {0.0f, 0.0f}, {0.5f, 0.5f})->gameObject();
    knob->transform().SetParent(&rail_->transform(), false);
    knob->transform().SetLocalPosition({0.0f, 0.1f, -0.2f});
    srKnob_ = knob->AddComponent<SpriteRenderer>();
    slider_ = knob->AddComponent<KTRSlider>();
    slider_->srSprite = srKnob_;
    slider_->image = Sprite::Create(std::make_shared<Texture2D>(2, 2), 2.0f, {0.5f, 0.5f}, "rest");
    slider_->image_d =
        Sprite::Create(std::make_shared<Texture2D>(2, 2), 2.0f, {0.5f, 0.5f}, "dragged");
    slider_->sliderRail = &rail_->transform();
    slider_->minX = -1.0f;
    slider_->maxX = 1.0f;
    slider_->updateCallOnObj = &listener_->gameObject();
    slider_->audioInput = AddSound("tick");
  }
  // A world point above the rail at rail-local x.
  glm::vec2 OnRail(float x) const { return {1.0f + 2.0f * x, -1.0f + 0.2f}; }
  float KnobX() const { return slider_->transform().localPosition().x; }

  GameObject* rail_;
  SpriteRenderer* srKnob_;
  KTRSlider* slider_;
  SliderLog* listener_;
};

TEST_F(KTRSliderTest, TheKnobFollowsThePointerAlongTheRailAndStopsAtItsEnds) {
  EXPECT_EQ(slider_->useCamera.Get(), camera_) << "the main camera";
  EXPECT_EQ(slider_->basePos, glm::vec3(0.0f, 0.1f, -0.2f));
  PressAt(OnRail(0.0f));
  EXPECT_TRUE(slider_->isSliding);
  EXPECT_EQ(srKnob_->sprite->name, "dragged");
  MoveTo(OnRail(0.5f) + glm::vec2(0.0f, 2.0f));  // off the knob: the drag goes on
  EXPECT_NEAR(KnobX(), 0.5f, 1e-4f);
  EXPECT_EQ(slider_->transform().localPosition().y, 0.1f);
  EXPECT_EQ(slider_->transform().localPosition().z, -0.2f);
  MoveTo(OnRail(3.0f));
  EXPECT_EQ(KnobX(), 1.0f) << "beyond the end";
  const int before = listener_->Count("update");
  Step(3);
  EXPECT_EQ(listener_->Count("update"), before + 3) << "told every frame, changed or not";
  EXPECT_EQ(listener_->calls.back(), "update 1");
  MoveTo(OnRail(-4.0f));
  EXPECT_EQ(KnobX(), -1.0f);
  EXPECT_EQ(listener_->Count("release"), 0);
  EXPECT_FALSE(slider_->audioInput->getIsPlaying());

  ReleaseAt(OnRail(-4.0f));
  EXPECT_FALSE(slider_->isSliding);
  EXPECT_EQ(srKnob_->sprite->name, "rest");
  EXPECT_EQ(listener_->Count("release"), 1);
  EXPECT_EQ(listener_->calls.back(), "release 0");
  EXPECT_TRUE(slider_->audioInput->getIsPlaying());
  const int after = listener_->Count("update");
  MoveTo(OnRail(0.5f));
  EXPECT_EQ(listener_->Count("update"), after) << "no drag after the release";
  EXPECT_EQ(KnobX(), -1.0f);
}

TEST_F(KTRSliderTest, APressBesideTheKnobDoesNotStartADrag) {
  PressAt(OnRail(0.8f));
  MoveTo(OnRail(0.2f));
  ReleaseAt(OnRail(0.2f));
  EXPECT_EQ(KnobX(), 0.0f);
  EXPECT_TRUE(listener_->calls.empty());
  slider_->OnInputDownReceived(false);
  EXPECT_FALSE(slider_->isSliding);
}

TEST_F(KTRSliderTest, ValuesRunFromEitherEndAndAreNotClamped) {
  struct Case {
    SliderMaxSide side;
    float set;
    float knobX, value;
  };
  const Case cases[] = {
      {SliderMaxSide::positive, 0.0f, -1.0f, 0.0f},   {SliderMaxSide::positive, 1.0f, 1.0f, 1.0f},
      {SliderMaxSide::positive, 0.25f, -0.5f, 0.25f}, {SliderMaxSide::negative, 0.0f, 1.0f, 0.0f},
      {SliderMaxSide::negative, 1.0f, -1.0f, 1.0f},   {SliderMaxSide::negative, 0.25f, 0.5f, 0.25f},
      {SliderMaxSide::positive, 1.5f, 2.0f, 1.5f},    {SliderMaxSide::negative, -0.5f, 2.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.side) << " " << c.set);
    slider_->sliderMaxSide = c.side;
    slider_->SetSliderValue(c.set);
    EXPECT_NEAR(KnobX(), c.knobX, 1e-5f);
    EXPECT_EQ(slider_->transform().localPosition().y, 0.1f);
    EXPECT_NEAR(slider_->GetSliderValue(), c.value, 1e-5f);
  }
  EXPECT_TRUE(listener_->calls.empty()) << "setting the value tells nobody";
}

}  // namespace
}  // namespace lm
