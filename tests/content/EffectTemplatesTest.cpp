#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/ArtLibrary.h"
#include "content/templates/EffectTemplates.h"
#include "engine/object/ObjectStore.h"
#include "engine/text/TextLabel.h"
#include "framework/effects/KTRAnimatedSprite.h"
#include "framework/effects/KTRFadeEffect.h"
#include "framework/effects/KTRFadeSprite.h"
#include "framework/effects/KTRMovement.h"
#include "support/CallRecorder.h"
#include "support/RenderTest.h"

namespace lm {
namespace {

constexpr Color32 kSky{143, 212, 255, 255};
constexpr Color32 kInk{45, 27, 61, 255};

// Tells the test when a fade has finished.
using FadeListener = test::CallRecorder<test::Call<"OnKTRFadeEffectDone">>;

// The effects under a camera of size 5, each frame one fixed step.
class EffectTemplatesTest : public test::RenderTest {
 protected:
  EffectTemplatesTest() {
    camera_ = MakeCamera(5.0f, Color::FromColor32(kSky));
    style_.pixelsPerUnit = ArtLibrary::PixelsPerUnitFor(5.0f);
    driver().SetFrameSeconds(0.02);
  }
  Camera* camera_;
  EffectTemplates::Style style_;
};

TEST_F(EffectTemplatesTest, TheDecorationsLoopTheirFramesInTheOrderOfTheirNumbers) {
  const struct {
    KTRAnimatedSprite* decoration;
    std::string stem;
  } cases[] = {{EffectTemplates::SwayingBush(style_), "deco_bush_sway_"},
               {EffectTemplates::FlutteringFlowers(style_), "deco_flowers_flutter_"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stem);
    ASSERT_EQ(c.decoration->getFrameCount(), 5);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(c.decoration->animImages[static_cast<size_t>(i)]->name, c.stem + std::to_string(i));
    EXPECT_EQ(c.decoration->srSprite->sprite, c.decoration->animImages[0]);

    KTRAnimatedSprite* copy = Instantiate(*c.decoration);
    EXPECT_TRUE(copy->getIsPlaying());
    EXPECT_TRUE(copy->srSprite->enabled());
    std::vector<int> seen;
    for (int i = 0; i < 150; ++i) {
      Step();
      if (seen.empty() || seen.back() != copy->getFrame()) seen.push_back(copy->getFrame());
    }
    // A loop of the first four; the fifth closes it and is never shown.
    EXPECT_EQ(std::vector<int>(seen.begin(), seen.begin() + 6),
              (std::vector<int>{0, 1, 2, 3, 0, 1}));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 4), 0);
  }
}

TEST_F(EffectTemplatesTest, TheScreenFadeClearsTheScreenAndCoversItAgainOnRequest) {
  GameObject* backdrop = CreateGameObject("Listener");
  auto* listener = backdrop->AddComponent<FadeListener>();
  KTRFadeEffect* fade = Instantiate(*EffectTemplates::ScreenFade({style_.pixelsPerUnit, 0, 100}));
  fade->callbackOnObj = backdrop;
  EXPECT_TRUE(test::Near(At(Frame(), *camera_, {8.0f, 4.5f, 0.0f}), kInk, 12)) << "covered";
  StepSeconds(0.4);
  EXPECT_EQ(listener->Count("OnKTRFadeEffectDone"), 1);
  EXPECT_FALSE(fade->GetComponent<Renderer>()->enabled()) << "off once clear";
  EXPECT_TRUE(test::Near(At(Frame(), *camera_, {-8.0f, -4.5f, 0.0f}), kSky));

  fade->fadeDirections = {1};
  fade->startColor.a = 0.0f;
  fade->hideOnStop = false;  // it stays over the screen until the next scene is there
  fade->Play();
  Step(9);
  const Color32 half = At(Frame(), *camera_, {0.0f, 0.0f, 0.0f});
  EXPECT_GT(half.b, kInk.b + 40);
  EXPECT_LT(half.b, kSky.b - 40);
  StepSeconds(0.4);
  EXPECT_EQ(listener->Count("OnKTRFadeEffectDone"), 2);
  EXPECT_TRUE(test::Near(At(Frame(), *camera_, {0.0f, 0.0f, 0.0f}), kInk));
}

// A scene's own fade covers every camera of the scene, the ones drawn after the main camera
// (an interface camera) too, and clears within a few tenths of a second.
TEST_F(EffectTemplatesTest, ASceneOpensUnderItsFadeInFrontOfAllItsCameras) {
  GameObject* eye = CreateGameObject("Interface Camera");
  eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* front = eye->AddComponent<Camera>();
  front->orthographicSize = 12.0f;
  front->depth = 50.0f;
  front->clearFlags = CameraClearFlags::DepthOnly;
  constexpr Color32 kRed{220, 40, 40, 255};
  MakeSprite(Solid(kRed), 4.0f, {0.0f, 0.0f, 0.0f});
  EffectTemplates::FadeInScene();
  const Texture2D first = Frame();
  EXPECT_TRUE(test::Near(At(first, *camera_, {0.0f, 0.0f, 0.0f}), kInk, 12)) << "the sprite";
  EXPECT_TRUE(test::Near(At(first, *camera_, {-8.0f, -4.5f, 0.0f}), kInk, 12)) << "the sky";
  StepSeconds(0.4);
  const Texture2D clear = Frame();
  EXPECT_TRUE(test::Near(At(clear, *camera_, {0.0f, 0.0f, 0.0f}), kRed));
  EXPECT_TRUE(test::Near(At(clear, *camera_, {-8.0f, -4.5f, 0.0f}), kSky));
}

TEST_F(EffectTemplatesTest, MarkersGlowAndBobWithinTheirBoundsAndTheStarGrowsIntoPlace) {
  GameObject* marker = Instantiate(*EffectTemplates::PulsingStartMarker(style_));
  GameObject* door = Instantiate(*EffectTemplates::GlowingEndDoor(style_));
  KTRFadeEffect* hint = Instantiate(*EffectTemplates::BlinkingHint(style_, "Drag a piece", 4.0f));
  GameObject* star = Instantiate(*EffectTemplates::WinStar(style_));
  const Transform& arrow = *marker->transform().Find("Arrow");
  const SpriteRenderer& markerGlow =
      *marker->transform().Find("Glow")->gameObject().GetComponent<SpriteRenderer>();
  const SpriteRenderer& doorGlow =
      *door->transform().Find("StarGlow")->gameObject().GetComponent<SpriteRenderer>();
  const Transform& grown = *star->transform().Find("Star");
  const Transform& rays = *star->transform().Find("Rays");
  EXPECT_EQ(hint->GetComponent<TextLabel>()->text, "Drag a piece");

  struct Watch {
    const char* what;
    std::function<float()> read;
    float low;
    float high;
  };
  const Watch watches[] = {
      {"the arrow's height", [&] { return arrow.localPosition().y; }, -0.1f, 0.0f},
      {"the beam's opacity", [&] { return markerGlow.color.a; }, 30 / 255.0f, 220 / 255.0f},
      {"the door star's glow", [&] { return doorGlow.color.a; }, 0.0f, 1.0f},
      {"the hint's opacity", [&] { return hint->getCurrentColor().a; }, 70 / 255.0f, 1.0f},
  };
  std::vector<std::pair<float, float>> ranges(std::size(watches), {1e9f, -1e9f});
  for (int i = 0; i < 150; ++i) {
    Step();
    for (size_t w = 0; w < std::size(watches); ++w) {
      ranges[w].first = std::min(ranges[w].first, watches[w].read());
      ranges[w].second = std::max(ranges[w].second, watches[w].read());
    }
  }
  for (size_t w = 0; w < std::size(watches); ++w) {
    SCOPED_TRACE(watches[w].what);
    EXPECT_NEAR(ranges[w].first, watches[w].low, 1e-4f);
    EXPECT_NEAR(ranges[w].second, watches[w].high, 1e-4f);
  }
  EXPECT_EQ(grown.localScale(), glm::vec3(1.0f)) << "grown from 0.2 and held there";
  const glm::vec3 x = rays.localRotation() * glm::vec3(1, 0, 0);
  EXPECT_NEAR(glm::degrees(std::atan2(x.y, x.x)), -60.0f, 0.1f) << "three seconds of turning";
  for (const auto& line : log_.lines())
    ADD_FAILURE() << line.message;
}

}  // namespace
}  // namespace lm
