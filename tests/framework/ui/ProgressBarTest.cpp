#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLabel.h"
#include "framework/ui/ProgressBar.h"
#include "framework/ui/TextServiceFixture.h"

namespace lm {
namespace {

constexpr float kPerFrame = 70.0f / 60.0f;  // percent, at the default speed

// A bar with its left cap at 0, a middle at 0.2 stretched to 4 units, the right cap at its end,
// and a percentage label.
class ProgressBarTest : public test::TextServiceFixture {
 protected:
  ProgressBarTest() {
    ServeTexts();
    Step();  // a frame behind us, so that routines see a frame time
    SpawnBatch batch;
    GameObject* o = CreateGameObject("bar");
    bar_ = o->AddComponent<ProgressBar>();
    bar_->srBarL = Piece(o, 0.0f, 1.0f);
    bar_->srBarM = Piece(o, 0.2f, 4.0f);
    bar_->srBarR = Piece(o, 4.2f, 1.0f);
    bar_->textPercent = CreateGameObject("percent", &o->transform())->AddComponent<TextLabel>();
  }
  static SpriteRenderer* Piece(GameObject* bar, float x, float scaleX) {
    GameObject* o = CreateGameObject("piece", &bar->transform());
    o->transform().SetLocalPosition({x, 0.5f, 0});
    o->transform().SetLocalScale({scaleX, 2, 1});
    return o->AddComponent<SpriteRenderer>();
  }
  float MiddleScale() const { return bar_->srBarM->transform().localScale().x; }
  float RightCapX() const { return bar_->srBarR->transform().localPosition().x; }
  bool Shown() const {
    return bar_->srBarL->enabled() && bar_->srBarM->enabled() && bar_->srBarR->enabled();
  }
  const std::string& Text() const { return bar_->textPercent->text; }

  ProgressBar* bar_;
};

TEST_F(ProgressBarTest, ItStartsHiddenAtZeroAndShowsFromHalfAPercent) {
  EXPECT_EQ(bar_->maxSizeX, 4.0f);
  EXPECT_EQ(bar_->GetCurrentPercent(), 0.0f);
  EXPECT_FALSE(bar_->srBarL->enabled() || bar_->srBarM->enabled() || bar_->srBarR->enabled());
  EXPECT_EQ(Text(), "0 %");

  const struct {
    float set;
    float shows;
    bool shown;
    const char* text;
  } cases[] = {
      {0.4f, 0.4f, false, "0 %"},     {0.5f, 0.5f, true, "0 %"}, {21.7f, 21.7f, true, "21 %"},
      {99.99f, 99.99f, true, "99 %"}, {150, 100, true, "100 %"}, {-5, 0, false, "0 %"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    bar_->UpdateBar(c.set, true);
    EXPECT_EQ(bar_->GetCurrentPercent(), c.shows);
    EXPECT_EQ(bar_->targetPercent, c.set);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(bar_->srBarL->enabled(), c.shown);
    EXPECT_EQ(Text(), c.text);
    if (c.shown) {
      EXPECT_FLOAT_EQ(MiddleScale(), c.shows / 100.0f * 4.0f);
      EXPECT_FLOAT_EQ(RightCapX(), 0.2f + MiddleScale());
    }
    EXPECT_EQ(bar_->srBarM->transform().localScale().y, 2.0f);
    EXPECT_EQ(bar_->srBarR->transform().localPosition().y, 0.5f);
    EXPECT_EQ(bar_->srBarL->transform().localPosition().x, 0.0f) << "the left cap stays";
  }

  bar_->canUpdateText = false;
  bar_->UpdateBar(60, true);
  EXPECT_EQ(Text(), "0 %");
}

TEST_F(ProgressBarTest, ANewTargetDuringAnAnimationIsFollowedByTheSameAnimation) {
  bar_->UpdateBar(21, false);
  bar_->UpdateBar(100, false);
  EXPECT_TRUE(bar_->isPlaying);
  EXPECT_NEAR(bar_->GetCurrentPercent(), kPerFrame, 1e-4f) << "the first step runs at once";
  Step(40);
  EXPECT_NEAR(bar_->GetCurrentPercent(), 41 * kPerFrame, 1e-3f) << "on past 21, at 70 a second";
  EXPECT_EQ(Text(), "47 %");
  EXPECT_TRUE(driver().StepUntil([&] { return !bar_->isPlaying; }, 60));
  EXPECT_EQ(bar_->GetCurrentPercent(), 100.0f);
  EXPECT_NEAR(driver().simulatedSeconds(), 100.0 / 70.0, 0.05);
  EXPECT_FLOAT_EQ(MiddleScale(), 4.0f);
  EXPECT_EQ(Text(), "100 %");
}

TEST_F(ProgressBarTest, PastOneHundredTheAnimationStaysToFollowTheNextTarget) {
  bar_->UpdateBar(150, false);
  StepSeconds(2.0);
  EXPECT_EQ(bar_->GetCurrentPercent(), 100.0f);
  EXPECT_TRUE(bar_->isPlaying) << "100 never equals 150";
  bar_->SetScaleSpeed(35.0f);
  bar_->UpdateBar(30, false);
  StepSeconds(1.0);
  EXPECT_NEAR(bar_->GetCurrentPercent(), 65.0f, 1.0f) << "down, at the new speed";
  EXPECT_TRUE(driver().StepUntil([&] { return !bar_->isPlaying; }, 70));
  EXPECT_EQ(bar_->GetCurrentPercent(), 30.0f);
}

TEST_F(ProgressBarTest, AnInstantSizeStopsTheAnimation) {
  bar_->UpdateBar(90, false);
  Step(10);
  bar_->UpdateBar(50, true);
  EXPECT_EQ(bar_->GetCurrentPercent(), 50.0f);
  EXPECT_FALSE(bar_->isPlaying);
  bar_->UpdateBar(80, false);
  Step(10);
  EXPECT_NEAR(bar_->GetCurrentPercent(), 50.0f + 11 * kPerFrame, 1e-3f)
      << "one animation, not the stopped one as well";
  EXPECT_TRUE(driver().StepUntil([&] { return !bar_->isPlaying; }, 30));
  EXPECT_EQ(bar_->GetCurrentPercent(), 80.0f);
}

// Switching the bar off stops its animation: switched on again it animates towards the next
// target instead of standing where it was (as a screen that hides it mid-way does).
TEST_F(ProgressBarTest, ABarSwitchedOffMidAnimationAnimatesAgainOnceBackOn) {
  for (const bool wholeObject : {true, false}) {
    SCOPED_TRACE(wholeObject ? "object deactivated" : "component disabled");
    bar_->UpdateBar(0, true);
    bar_->UpdateBar(90, false);
    Step(10);
    if (wholeObject) {
      bar_->gameObject().SetActive(false);
    } else {
      bar_->SetEnabled(false);
    }
    Step(5);
    const float stoppedAt = bar_->GetCurrentPercent();
    EXPECT_NEAR(stoppedAt, 11 * kPerFrame, 1e-3f);
    if (wholeObject) {
      bar_->gameObject().SetActive(true);
    } else {
      bar_->SetEnabled(true);
    }
    bar_->UpdateBar(60, false);
    Step(10);
    EXPECT_NEAR(bar_->GetCurrentPercent(), stoppedAt + 11 * kPerFrame, 1e-3f);
    EXPECT_TRUE(driver().StepUntil([&] { return !bar_->isPlaying; }, 60));
    EXPECT_EQ(bar_->GetCurrentPercent(), 60.0f);
  }
}

}  // namespace
}  // namespace lm
