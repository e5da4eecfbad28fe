#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "async/AsyncResult.h"
#include "async/CoroutineExtensions.h"
#include "async/CustomYieldable.h"
#include "async/GlobalCoroutinesBehaviour.h"
#include "engine/core/Errors.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class Owner : public Component {
  LM_COMPONENT(Owner, Component)
};

class CoroutineExtensionsTest : public test::EngineTest {
 protected:
  CoroutineExtensionsTest() {
    owner = CreateGameObject("owner")->AddComponent<Owner>();
    Step();
  }
  Owner* owner = nullptr;
};

TEST_F(CoroutineExtensionsTest, DelayedCallbackNeverRunsInsideTheStartCall) {
  int calls = 0;
  CoroutineExtensions::DelayedCallback(owner, 0.0f, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);

  CoroutineExtensions::DelayedCallback(owner, 0.5f, [&] { ++calls; });
  Step(29);
  EXPECT_EQ(calls, 1);
  Step();
  EXPECT_EQ(calls, 2);
}

TEST_F(CoroutineExtensionsTest, TransitionFeedsRisingProgressEndingWithExactlyOne) {
  std::vector<float> progress;
  int completions = 0;
  CoroutineExtensions::TransitionCallback(
      owner, 1.0f, [&](float t) { progress.push_back(t); }, [&] { ++completions; });
  Step(70);
  ASSERT_GE(progress.size(), 59u);
  ASSERT_LE(progress.size(), 61u);
  EXPECT_NEAR(progress.front(), 1.0f / 60.0f, 1e-4) << "the first call already carries a frame";
  for (size_t i = 1; i < progress.size(); ++i)
    EXPECT_GT(progress[i], progress[i - 1]);
  EXPECT_EQ(progress.back(), 1.0f);
  for (size_t i = 0; i + 1 < progress.size(); ++i)
    EXPECT_LT(progress[i], 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(CoroutineExtensionsTest, TransitionOfZeroTimeEndsAtOnceWithOne) {
  std::vector<float> progress;
  CoroutineExtensions::TransitionCallback(
      owner, 0.0f, [&](float t) { progress.push_back(t); }, nullptr);
  EXPECT_EQ(progress, std::vector<float>{1.0f});
}

TEST_F(CoroutineExtensionsTest, TransitionActivatesAnInactiveOwnerUnderActiveParents) {
  GameObject* parent = CreateGameObject("parent");
  GameObject* child = CreateGameObject("child", &parent->transform());
  auto* o = child->AddComponent<Owner>();
  child->SetActive(false);
  int calls = 0;
  CoroutineExtensions::TransitionCallback(
      o, 0.1f, [&](float) { ++calls; }, nullptr);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(calls, 1);
  Step(10);
  EXPECT_GT(calls, 5);
}

TEST_F(CoroutineExtensionsTest, TransitionLoopStartsEachPassFreshAfterACallOfOne) {
  std::vector<float> progress;
  const Coroutine loop = CoroutineExtensions::TransitionLoopCallback(
      owner, 0.05f, [&](float t) { progress.push_back(t); });
  Step(9);
  owner->StopCoroutine(loop);
  Step(3);
  // 0.05 s is three frames: passes of 1/3, 2/3, 1, separated by a frame boundary.
  ASSERT_EQ(progress.size(), 10u);
  EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0f), 3);
  EXPECT_EQ(progress[2], 1.0f);
  EXPECT_NEAR(progress[3], 1.0f / 3.0f, 1e-4);
}

TEST_F(CoroutineExtensionsTest, ConditionIsAskedAtOnceAndEmptyConditionIsRefused) {
  int calls = 0;
  CoroutineExtensions::ConditionCallback(
      owner, [] { return true; }, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  bool ready = false;
  CoroutineExtensions::ConditionCallback(
      owner, [&] { return ready; }, [&] { ++calls; });
  Step(3);
  EXPECT_EQ(calls, 1);
  ready = true;
  Step();
  EXPECT_EQ(calls, 2);

  try {
    CoroutineExtensions::ConditionCallback(owner, nullptr, [] {});
    FAIL() << "an empty condition must be refused";
  } catch (const ArgumentNullError& e) {
    EXPECT_STREQ(e.what(), "Condition callback cannot be null");
    EXPECT_EQ(e.paramName(), "_conditionCallback");
  }
}

TEST_F(CoroutineExtensionsTest, WaitAllWaitsAFrameEvenWhenEverythingIsDone) {
  int calls = 0;
  auto done = AsyncResult<int>::AlreadyCompleted(1);
  CoroutineExtensions::WaitAll(owner, [&] { ++calls; }, {done, nullptr});
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);

  auto custom = std::make_shared<CustomYieldable>();
  CoroutineExtensions::WaitAll(owner, [&] { ++calls; }, {done, custom});
  Step(3);
  EXPECT_EQ(calls, 1);
  custom->Complete();
  Step();
  EXPECT_EQ(calls, 2);
}

TEST_F(CoroutineExtensionsTest, OwnerDeactivationEndsRoutinesWithoutCallbacks) {
  int calls = 0;
  CoroutineExtensions::DelayedCallback(owner, 0.1f, [&] { ++calls; });
  owner->gameObject().SetActive(false);
  owner->gameObject().SetActive(true);
  Step(20);
  EXPECT_EQ(calls, 0);
}

class GlobalHostTest : public CoroutineExtensionsTest {
 protected:
  GlobalHostTest() {
    CoroutineExtensions::globalCoroutineBehaviour = nullptr;
    SceneManager::Register("hostTestScene", [] { CreateGameObject("scenery"); });
  }
};

TEST_F(GlobalHostTest, OneHostKeptAcrossLoadsAndStopsNeverCreateIt) {
  CoroutineExtensions::StopAllGlobalCoroutines();
  CoroutineExtensions::StopGlobalCoroutine(Coroutine());
  EXPECT_FALSE(CoroutineExtensions::globalCoroutineBehaviour);

  int ticks = 0;
  CoroutineExtensions::StartGlobalCoroutine(
      CoroutineExtensions::DelayedCallbackRoutine(0.5f, [&] { ++ticks; }));
  CoroutineExtensions::StartGlobalCoroutine(
      CoroutineExtensions::NextFrameRoutine([&] { ++ticks; }));
  int hosts = 0;
  for (GameObject* o : CurrentObjects().RootObjects())
    hosts += o->name() == "[Global Coroutines]";
  EXPECT_EQ(hosts, 1);

  SceneManager::LoadScene("hostTestScene");
  Step();
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(CoroutineExtensions::globalCoroutineBehaviour) << "the host survives the load";
  StepSeconds(0.5);
  EXPECT_EQ(ticks, 2) << "and so do its routines";

  const Coroutine r = CoroutineExtensions::StartGlobalCoroutine(
      CoroutineExtensions::DelayedCallbackRoutine(0.1f, [&] { ++ticks; }));
  CoroutineExtensions::StopGlobalCoroutine(r);
  Step(10);
  EXPECT_EQ(ticks, 2);

  Destroy(&CoroutineExtensions::globalCoroutineBehaviour->gameObject());
  Step();
  CoroutineExtensions::StartGlobalCoroutine(
      CoroutineExtensions::NextFrameRoutine([&] { ++ticks; }));
  EXPECT_TRUE(CoroutineExtensions::globalCoroutineBehaviour) << "a destroyed host is made again";
  Step();
  EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace lm
