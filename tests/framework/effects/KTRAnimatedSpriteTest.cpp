/*
 * Steps sprite animations through fixed frames of 0.02 s and checks which image shows after each
 * one. Images are named by their index, so the name of the renderer's sprite tells which frame is
 * up. An animation is set up before it wakes, started with Play() and then advanced by Step(). The
 * tests cover timing, wrap modes, sounds, delays, pauses, settings for creation, unusual rates and
 * list sizes, and the sorting of images by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "framework/effects/EffectsFixture.h"
#include "framework/effects/KTRAnimatedSprite.h"

namespace lm {
namespace {

// The pictures are blank; the tests tell sprites apart by name alone.
std::vector<std::shared_ptr<Sprite>> Images(const std::vector<std::string>& names) {
  std::vector<std::shared_ptr<Sprite>> images;
  for (const std::string& name : names)
    images.push_back(Sprite::Create(std::make_shared<Texture2D>(2, 2), 100.0f, {0.5f, 0.5f}, name));
  return images;
}

std::vector<std::shared_ptr<Sprite>> Numbered(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i)
    names.push_back(std::to_string(i));
  return Images(names);
}

class KTRAnimatedSpriteTest : public test::FixedStepTest {
 protected:
  // An animation of `count` images named by their index, not yet woken when `configure` runs.
  template <class Configure>
  KTRAnimatedSprite* Animation(int count, Configure configure) {
    // Holds back the waking of what is created here until the function returns. Without it the
    // component would wake before `configure` has run, and settings read on waking, such as
    // playOnAwake, would come too late.
    SpawnBatch batch;
    GameObject* o = CreateGameObject("Animation");
    auto* a = o->AddComponent<KTRAnimatedSprite>();
    a->srSprite = o->AddComponent<SpriteRenderer>();
    a->animImages = Numbered(count);
    configure(*a);
    return a;
  }
  KTRAnimatedSprite* Animation(int count) {
    return Animation(count, [](KTRAnimatedSprite&) {});
  }
  // Reads the sprite even when the renderer is switched off, so the last image of a stopped
  // animation can still be checked.
  static std::string Shown(const KTRAnimatedSprite& a) {
    return a.srSprite->sprite ? a.srSprite->sprite->name : "none";
  }
  // The image shown after each of `steps` fixed steps.
  std::vector<std::string> Run(const KTRAnimatedSprite& a, int steps) {
    std::vector<std::string> shown;
    for (int i = 0; i < steps; ++i) {
      Step();
      shown.push_back(Shown(a));
    }
    return shown;
  }
};

TEST_F(KTRAnimatedSpriteTest, AtThirtyImagesASecondTheStepsRoundToTheNearestCount) {
  KTRAnimatedSprite* a =
      Animation(10, [](KTRAnimatedSprite& s) { s.wrapMode = KTRAnimWrapMode::loop; });
  a->Play(0);
  // A period is 1/30 s, so each step adds 0.6 of one. Step 2 reaches 1.2, shows one image and
  // keeps 0.2; step 4 reaches 1.4 and keeps 0.4; step 6 reaches 1.6 and moves on two images.
  std::vector<int> frames;
  for (int i = 0; i < 6; ++i) {
    Step();
    frames.push_back(a->getFrame());
  }
  // 1.2 and 1.4 periods give one image each, 1.6 periods two.
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2, 4}));
  // Rounding up borrows from the next image: 1.6 - 2 = -0.4 periods, which is -0.01333 s.
  EXPECT_NEAR(a->timeSinceLastFrame, -0.01333f, 1e-4f);
}

TEST_F(KTRAnimatedSpriteTest, EachWrapModeNeverShowsTheLastImage) {
  // Playing turns back, restarts or stops one image before the end. With 4 images a loop shows 0,
  // 1, 2 and then 0 again, and `once` stays at 2.
  const struct {
    KTRAnimWrapMode mode;
    int count;
    std::vector<std::string> shown;  // after the start, one step a frame
  } cases[] = {
      {KTRAnimWrapMode::loop, 4, {"1", "2", "0", "1", "2", "0", "1"}},
      {KTRAnimWrapMode::pingPong, 5, {"1", "2", "3", "2", "1", "0", "1", "2"}},
      {KTRAnimWrapMode::once, 4, {"1", "2", "2", "2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    KTRAnimatedSprite* a = Animation(c.count, [&](KTRAnimatedSprite& s) {
      s.wrapMode = c.mode;
      s.frameRate = 50;  // one image a step
      s.onEndCallback = true;
      s.callbackOnObj = &counter->gameObject();
    });
    a->Play(0);
    EXPECT_EQ(Shown(*a), "0");
    EXPECT_EQ(Run(*a, static_cast<int>(c.shown.size())), c.shown);
    // Only `once` comes to an end: it stops, switches its renderer off and sends a single notice,
    // while the other modes play on and send none.
    const bool once = c.mode == KTRAnimWrapMode::once;
    EXPECT_EQ(a->getIsPlaying(), !once);
    EXPECT_EQ(a->srSprite->enabled(), !once) << "hidden on stop";
    EXPECT_EQ(counter->Count("OnAnimationEnded"), once ? 1 : 0);
    if (once) {
      EXPECT_EQ(counter->calls.back(), "OnAnimationEnded Animation") << "the animation sent it";
    }
    // The listener serves all the cases, so its record is emptied before the next one counts.
    counter->calls.clear();
    Destroy(&a->gameObject());
  }
}

TEST_F(KTRAnimatedSpriteTest, ARandomClipPlaysOncePerPassFromItsFrame) {
  GameObject* o = CreateGameObject("Sound");
  auto* source = o->AddComponent<AudioSource>();
  auto* emitter = o->AddComponent<KTRAudioTransmitter>();
  emitter->audioTrack = source;
  std::vector<std::shared_ptr<AudioClip>> clips;
  // Each clip lasts 80000 / 8000 = 10 s, far longer than a pass of 0.12 s, so none ends by itself
  // during the test.
  for (const char* name : {"a", "b", "c"})
    clips.push_back(AudioClip::Create(name, 1, 8000, std::vector<float>(80000, 0.1f)));
  KTRAnimatedSprite* a = Animation(7, [&](KTRAnimatedSprite& s) {
    s.wrapMode = KTRAnimWrapMode::loop;
    s.frameRate = 50;
    s.sfxClips = clips;
    s.sfxPlayFrame = 2;
    s.audioEffect = emitter;
  });
  a->Play(0);
  std::set<const AudioClip*> heard;
  for (int pass = 0; pass < 60; ++pass) {
    // Seven images loop over 0 to 5, so a pass takes six steps: these five and the one back to 0.
    for (int frame = 1; frame < 6; ++frame) {
      Step();
      ASSERT_EQ(a->getFrame(), frame);
      // The source is stopped after each check, so a sound heard here started since the last one.
      // A clip started at image 0 would still be playing at image 1 and fail there.
      EXPECT_EQ(source->isPlaying(), frame == 2) << "pass " << pass << " frame " << frame;
      if (frame == 2) heard.insert(source->clip().get());
      source->Stop();
    }
    Step();  // back to 0
  }
  // If the picks are even, the chance that one of the three clips is missed in 60 passes is below
  // one in a billion.
  EXPECT_EQ(heard.size(), 3u) << "each of the three clips came up in 60 passes";
}

TEST_F(KTRAnimatedSpriteTest, APlayWaitsItsOffsetAndTheScenePauseHoldsTheImage) {
  KTRAnimatedSprite* a = Animation(8, [](KTRAnimatedSprite& s) { s.frameRate = 50; });
  EXPECT_FALSE(a->srSprite->enabled()) << "stopped and hidden on creation";
  a->Play(2, 0.5f);
  a->Stop();  // does not end the wait
  const double asked = driver().simulatedSeconds();
  ASSERT_TRUE(driver().StepUntil([&] { return a->getIsPlaying(); }, 40));
  // The start falls on a step, so it may be off by one step of 0.02 s, plus a little for rounding.
  EXPECT_NEAR(driver().simulatedSeconds() - asked, 0.5, 0.021);
  EXPECT_EQ(Shown(*a), "2");
  // The pause arrives as a message sent by name, which has to find a receiver; the direct call
  // below ends it.
  SendMessage(a->gameObject(), "OnScenePause", true, Receiver::Required);
  Step(5);
  EXPECT_EQ(Shown(*a), "2");
  a->OnScenePause(false);
  Step();
  // One step after the pause gives just one image, so the five paused steps weren't saved up.
  EXPECT_EQ(Shown(*a), "3");

  // Indexes past the end are clamped to 7, the last of eight images. Play and setFrame can show
  // that image, though playing on its own doesn't reach it.
  a->Play(10);
  EXPECT_EQ(a->getFrame(), 7) << "past the end: the last image";
  a->setFrame(8);
  EXPECT_EQ(a->getFrame(), 7);
  a->setFrame(4);
  EXPECT_EQ(Shown(*a), "4");

  a->gameObject().SetActive(false);
  a->Stop();
  a->Play(0);
  // The play asked for while the object was inactive is dropped, not kept until it is active
  // again.
  a->gameObject().SetActive(true);
  Step(3);
  EXPECT_FALSE(a->getIsPlaying()) << "a play on an inactive object does nothing";
}

TEST_F(KTRAnimatedSpriteTest, CreationStartsOrHidesAsSetUp) {
  KTRAnimatedSprite* eager = Animation(4, [](KTRAnimatedSprite& s) {
    s.playOnAwake = true;
    s.frameRate = 12;
  });
  // No step has run yet: the animation starts while it wakes, and baseFrameRate takes its value
  // from frameRate then.
  EXPECT_TRUE(eager->getIsPlaying());
  EXPECT_EQ(eager->baseFrameRate, 12);
  // With false the new rate leaves baseFrameRate as it was.
  eager->setFrameRate(24, false);
  EXPECT_EQ(eager->baseFrameRate, 12);
  KTRAnimatedSprite* hidden =
      Animation(4, [](KTRAnimatedSprite& s) { s.deactivateOnAwake = true; });
  EXPECT_FALSE(hidden->gameObject().activeSelf());
}

// Rates of 0, empty lists and steps of several images never read past the images.
TEST_F(KTRAnimatedSpriteTest, NoRateOrListReadsOrShowsAnImageOutOfRange) {
  // At 200 images a second a step moves 4 images, and at 1000 it moves 20, so with five images one
  // step has to turn back several times.
  const struct {
    int count;
    int frameRate;
    KTRAnimWrapMode mode;
  } cases[] = {
      {4, 0, KTRAnimWrapMode::loop},        {4, -5, KTRAnimWrapMode::pingPong},
      {0, 30, KTRAnimWrapMode::loop},       {0, 30, KTRAnimWrapMode::pingPong},
      {0, 30, KTRAnimWrapMode::once},       {1, 50, KTRAnimWrapMode::pingPong},
      {2, 50, KTRAnimWrapMode::pingPong},   {5, 200, KTRAnimWrapMode::pingPong},
      {5, 1000, KTRAnimWrapMode::pingPong}, {5, 200, KTRAnimWrapMode::loop},
      {5, 200, KTRAnimWrapMode::once},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " images at " << c.frameRate << ", mode "
                                    << static_cast<int>(c.mode));
    KTRAnimatedSprite* a = Animation(c.count, [&](KTRAnimatedSprite& s) {
      s.frameRate = c.frameRate;
      s.wrapMode = c.mode;
    });
    // Image 3 doesn't exist in the shorter lists, so the start has to be clamped too.
    a->Play(3);
    for (int i = 0; i < 40; ++i) {
      Step();
      // An empty list leaves the renderer without a sprite, and "none" can't be read as a number
      // below.
      if (c.count == 0) {
        EXPECT_EQ(Shown(*a), "none");
        continue;
      }
      const int shown = std::stoi(Shown(*a));
      EXPECT_GE(shown, 0);
      EXPECT_LT(shown, c.count);
      // A single image is also the last one, and without a rate the start image stays, here the
      // last of four, so neither is held to this limit.
      if (c.mode == KTRAnimWrapMode::pingPong && c.count > 1 && c.frameRate > 0) {
        EXPECT_LT(shown, c.count - 1);
      }
      a->setFrame(a->getFrame());  // shows the current index again, whatever it is
    }
    if (c.frameRate <= 0) {
      EXPECT_EQ(Shown(*a), "3") << "no rate holds the image";
    }
    Destroy(&a->gameObject());
  }
}

TEST_F(KTRAnimatedSpriteTest, TheAuthoringStepOrdersImagesByTheNumbersInTheirNames) {
  KTRAnimatedSprite* a = Animation(0);
  a->animImages = Images({"bush_3", "bush_10", "bush_0", "bush_2", "bushy", "bush_1"});
  a->baseName = "bush_";
  a->SortImagesByName();
  EXPECT_EQ(a->animImages[0]->name, "bush_3") << "only when asked";

  a->sortByName = true;
  // Each index from 0 to 5 takes the image named "bush_" plus that index, looked up in the list as
  // it was: "bush_3" goes to index 3 although index 0 held it before. No image is called "bush_5",
  // so index 5 keeps "bush_1", which now appears twice.
  a->SortImagesByName();
  std::vector<std::string> names;
  for (const auto& image : a->animImages)
    names.push_back(image->name);
  // Index 4 names no image and keeps its own; "bush_10" is not among the first six.
  EXPECT_EQ(names,
            (std::vector<std::string>{"bush_0", "bush_1", "bush_2", "bush_3", "bushy", "bush_1"}));
}

}  // namespace
}  // namespace lm
