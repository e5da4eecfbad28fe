#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/effects/EffectsFixture.h"
#include "framework/effects/KTRFadeEffect.h"
#include "framework/effects/KTRFadeSprite.h"

namespace lm {
namespace {

class KTRFadeTest : public test::FixedStepTest {
 protected:
  // A fade of a quad's main colour that tells the listener, set up by `configure` before it
  // starts (every frame is 0.02 s).
  template <class Configure>
  KTRFadeEffect* Fade(Configure configure) {
    GameObject* o = CreateGameObject("Fade");
    o->AddComponent<QuadRenderer>();
    auto* fade = o->AddComponent<KTRFadeEffect>();
    fade->fadeTimePerDirection = 1.0f;
    fade->fadeDirections = {1, -1};
    fade->callbackOnObj = &counter->gameObject();
    configure(*fade);
    Step();  // Start: the fade stops, or plays when it plays on awake
    return fade;
  }
  KTRFadeEffect* Fade() {
    return Fade([](KTRFadeEffect&) {});
  }
  static float Alpha(const KTRFadeBase& fade) { return fade.getCurrentColor().a; }
  // Frames until the fade reports `done`, at most `limit`.
  int FramesUntil(const KTRFadeBase& fade, auto done, int limit = 500) {
    for (int frames = 1; frames <= limit; ++frames) {
      Step();
      if (done(fade)) return frames;
    }
    return -1;
  }
};

TEST_F(KTRFadeTest, InAndOutTakeASecondEachAndTheEndIsToldOnce) {
  KTRFadeEffect* fade = Fade();
  fade->Play();
  const int in = FramesUntil(*fade, [](const KTRFadeBase& f) { return f.directionIndex == 1; });
  EXPECT_NEAR(in, 50, 1);
  EXPECT_FLOAT_EQ(Alpha(*fade), 1.0f);
  const int out = FramesUntil(*fade, [](const KTRFadeBase& f) { return !f.getIsPlaying(); });
  EXPECT_NEAR(out, 50, 1);
  EXPECT_FLOAT_EQ(Alpha(*fade), 0.0f);
  EXPECT_EQ(fade->directionIndex, 0);
  Step(20);
  EXPECT_EQ(counter->Count("OnKTRFadeEffectDone"), 1);
}

TEST_F(KTRFadeTest, ALoopStartsAgainFromTheStartColourWithoutNotice) {
  KTRFadeEffect* fade = Fade([](KTRFadeEffect& f) {
    f.isLoop = true;
    f.startColor = {1.0f, 0.5f, 0.25f, 0.2f};
    f.fadeDirections = {1};
  });
  fade->Play();
  int restarts = 0;
  for (int i = 0; i < 210; ++i) {
    const float before = Alpha(*fade);
    Step();
    if (Alpha(*fade) < before) {
      ++restarts;
      EXPECT_FLOAT_EQ(Alpha(*fade), 0.2f) << "back to the start colour";
    }
  }
  EXPECT_EQ(restarts, 5) << "0.2 to 1 in 40 frames, 210 frames";
  EXPECT_TRUE(fade->getIsPlaying());
  EXPECT_EQ(fade->getCurrentColor().g, 0.5f) << "only alpha changes";
  EXPECT_EQ(counter->Count("OnKTRFadeEffectDone"), 0);
}

TEST_F(KTRFadeTest, WithoutAutoAdvanceEachStepHoldsUntilResumed) {
  KTRFadeEffect* fade = Fade([](KTRFadeEffect& f) {
    f.autoAdvance = false;
    f.fadeTimePerDirection2 = {0.2f, 0.4f};
    f.alphaMax = 128;
  });
  fade->Play();
  // A full 0-to-1 change takes each step's time; this one goes up to 128/255 of it.
  EXPECT_NEAR(FramesUntil(*fade, [](const KTRFadeBase& f) { return f.fadePaused; }), 6, 1);
  Step(30);
  EXPECT_FLOAT_EQ(Alpha(*fade), 128.0f / 255.0f);
  EXPECT_EQ(fade->directionIndex, 1);
  fade->Resume();
  EXPECT_NEAR(FramesUntil(*fade, [](const KTRFadeBase& f) { return f.fadePaused; }), 11, 1)
      << "the second step takes its own time";
  EXPECT_FALSE(fade->getIsPlaying());
  EXPECT_EQ(counter->Count("OnKTRFadeEffectDone"), 1);
}

TEST_F(KTRFadeTest, TheScenePauseFreezesTheAlphaAndOnlyItsEndLetsGo) {
  KTRFadeEffect* fade = Fade();
  fade->Play();
  Step(10);
  SendMessage(fade->gameObject(), "OnScenePause", true, Receiver::Required);
  const float held = Alpha(*fade);
  fade->PlayFromCurrentState();
  Step(10);
  EXPECT_EQ(Alpha(*fade), held);
  fade->ForcePauseState(false);
  Step();
  EXPECT_NEAR(Alpha(*fade), held + 0.02f, 1e-5f);
}

TEST_F(KTRFadeTest, NamedColoursAndTheStepIndexOperations) {
  KTRFadeEffect* main = Fade([](KTRFadeEffect& f) { f.colorName = "color"; });
  main->Play();
  Step(10);
  EXPECT_NEAR(main->gameObject().GetComponent<Renderer>()->sharedMaterial().color().a, 0.2f, 1e-5f);

  KTRFadeEffect* glow = Fade([](KTRFadeEffect& f) { f.colorName = "_GlowColor"; });
  glow->Play();
  Step(10);
  const Material& m = glow->gameObject().GetComponent<Renderer>()->sharedMaterial();
  EXPECT_NEAR(m.GetColor("_GlowColor").a, 0.2f, 1e-5f);
  EXPECT_EQ(m.color(), Color::White()) << "the main colour is not the one faded";

  glow->fadeDirections = {1, -1, 1};
  glow->setDirectionIndex(2);
  EXPECT_EQ(glow->directionIndex, 2);
  glow->setDirectionIndex(7);
  EXPECT_EQ(glow->directionIndex, 0);
  glow->incrementDirectionIndex(2);
  EXPECT_EQ(glow->directionIndex, 2);
  glow->incrementDirectionIndex(1);
  EXPECT_EQ(glow->directionIndex, 0);
  glow->setFadeDirection(1, 1);
  EXPECT_EQ(glow->getFadeDirection(1), 1);
  glow->setFadeDirection(3, -1);  // no such step
  EXPECT_EQ(glow->getFadeDirection(3), 0);
  EXPECT_EQ(glow->fadeDirections.size(), 3u);

  glow->hideOnStop = true;
  glow->Stop();
  EXPECT_FALSE(glow->gameObject().GetComponent<Renderer>()->enabled());
  glow->reset();
  EXPECT_TRUE(glow->gameObject().GetComponent<Renderer>()->enabled());
  EXPECT_FALSE(glow->getIsPlaying());
}

TEST_F(KTRFadeTest, TheSpriteFadeDrivesTheTintAndWarnsWithoutASprite) {
  GameObject* o = CreateGameObject("Glow");
  auto* sr = o->AddComponent<SpriteRenderer>();
  sr->color = {0.3f, 0.6f, 0.9f, 1.0f};
  auto* fade = o->AddComponent<KTRFadeSprite>();
  fade->fadeDirections = {-1};
  fade->fadeTimePerDirection = 0.5f;
  fade->alphaMin = 51;
  fade->playOnAwake = true;
  fade->startColor = sr->color;
  Step();
  EXPECT_TRUE(fade->getIsPlaying());
  Step(30);
  EXPECT_FALSE(fade->getIsPlaying());
  EXPECT_FLOAT_EQ(sr->color.a, 0.2f);
  EXPECT_FLOAT_EQ(sr->color.b, 0.9f);

  auto* bare = CreateGameObject("Bare")->AddComponent<KTRFadeSprite>();
  bare->fadeDirections = {1};
  Step();
  bare->Play();
  Step(5);
  EXPECT_EQ(log_.Count(LogType::Warning, "No SpriteRenderer found on obj: Bare, for KTRFadeSprite"),
            1);
}

// Set-ups that once read past the steps, made NaN or never ended: each fade ends in bounds.
TEST_F(KTRFadeTest, EverySetUpEndsWithoutNaNOrReadingPastTheSteps) {
  const struct {
    const char* what;
    std::vector<int> directions;
    std::vector<float> times;
    float time;
    float timeScale;
    int increment;
  } cases[] = {
      {"no steps", {}, {}, 1.0f, 1.0f, 0},
      {"a shorter time list", {1, -1, 1}, {0.1f}, 0.1f, 1.0f, 0},
      {"a step time of 0 in a frame of 0", {1, -1}, {}, 0.0f, 0.0f, 0},
      {"step times of 0 and below", {1, -1}, {0.0f, -1.0f}, 0.1f, 1.0f, 0},
      {"directions other than 1", {2, 0, -3}, {}, 0.1f, 1.0f, 0},
      {"a negative increment", {1, -1}, {}, 0.1f, 1.0f, -5},
      {"an increment past the end", {1, -1}, {}, 0.1f, 1.0f, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KTRFadeEffect* fade = Fade([&](KTRFadeEffect& f) {
      f.fadeDirections = c.directions;
      f.fadeTimePerDirection2 = c.times;
      f.fadeTimePerDirection = c.time;
    });
    Time::SetTimeScale(c.timeScale);
    fade->Play();
    fade->incrementDirectionIndex(c.increment);
    EXPECT_EQ(fade->directionIndex, 0);
    for (int i = 0; i < 100 && fade->getIsPlaying(); ++i) {
      Step();
      EXPECT_FALSE(std::isnan(Alpha(*fade)));
      EXPECT_GE(Alpha(*fade), 0.0f);
      EXPECT_LE(Alpha(*fade), 1.0f);
    }
    EXPECT_FALSE(fade->getIsPlaying());
    EXPECT_EQ(counter->Count("OnKTRFadeEffectDone"), 1);
    counter->calls.clear();
    Time::SetTimeScale(1.0f);
    Destroy(&fade->gameObject());
  }
}

}  // namespace
}  // namespace lm
