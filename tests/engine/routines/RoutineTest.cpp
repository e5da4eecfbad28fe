#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineRunner.h"
#include "support/CallRecorder.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class Host : public Component {
  LM_COMPONENT(Host, Component)

 public:
  std::vector<std::string> steps;

  Routine Frames(int count) {
    for (int i = 0; i < count; ++i) {
      steps.push_back("frame" + std::to_string(Time::frameCount()));
      co_await NextFrame();
    }
    steps.push_back("done");
  }
  Routine Seconds(float s) {
    steps.push_back("before");
    co_await WaitForSeconds(s);
    steps.push_back("after@" + std::to_string(Time::frameCount()));
  }
  Routine EndOfFrame() {
    co_await WaitForEndOfFrame();
    steps.push_back("end" + std::to_string(Time::frameCount()));
  }
  Routine Child() {
    steps.push_back("child-start");
    co_await NextFrame();
    steps.push_back("child-end@" + std::to_string(Time::frameCount()));
  }
  Routine Parent() {
    steps.push_back("parent-start");
    co_await Child();
    steps.push_back("parent-resumed@" + std::to_string(Time::frameCount()));
  }
  Routine Waiting(std::shared_ptr<WaitInstruction> w) {
    co_await w;
    steps.push_back("released@" + std::to_string(Time::frameCount()));
  }
  Routine Failing() {
    co_await NextFrame();
    throw std::runtime_error("routine broke");
  }
  Routine Forever() {
    for (;;) {
      steps.push_back("tick");
      co_await NextFrame();
    }
  }
};

class Flag : public WaitInstruction {
 public:
  bool wait = true;
  bool keepWaiting() const override { return wait; }
};

class RoutineTest : public test::EngineTest {
 protected:
  Host* host = CreateGameObject("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
  const int frame = Time::frameCount();
  host->StartCoroutine(host->Frames(2));
  ASSERT_EQ(host->steps.size(), 1u);
  EXPECT_EQ(host->steps[0], "frame" + std::to_string(frame));
  Step();
  Step();
  EXPECT_EQ(host->steps, (std::vector<std::string>{"frame0", "frame1", "done"}));
}

TEST_F(RoutineTest, SecondsWaitOnScaledTimeAndStandStillAtScaleZero) {
  host->StartCoroutine(host->Seconds(0.5f));
  Time::SetTimeScale(0.0f);
  Step(120);
  EXPECT_EQ(host->steps, (std::vector<std::string>{"before"}));
  Time::SetTimeScale(1.0f);
  Step(29);
  EXPECT_EQ(host->steps.size(), 1u);
  Step(1);
  EXPECT_EQ(host->steps.size(), 2u) << "0.5 s at 60 frames per second is 30 frames";
}

TEST_F(RoutineTest, ZeroSecondsStillWaitsForALaterFrame) {
  host->StartCoroutine(host->Seconds(0.0f));
  EXPECT_EQ(host->steps.size(), 1u);
  Step();
  EXPECT_EQ(host->steps.size(), 2u);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterRenderingInTheSameFrame) {
  Step();
  host->StartCoroutine(host->EndOfFrame());
  EXPECT_TRUE(host->steps.empty());
  Step();
  EXPECT_EQ(host->steps, (std::vector<std::string>{"end2"}));
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndTheParentResumesTheFrameAfterItEnds) {
  host->StartCoroutine(host->Parent());
  EXPECT_EQ(host->steps, (std::vector<std::string>{"parent-start", "child-start"}));
  Step();
  Step();
  EXPECT_EQ(host->steps, (std::vector<std::string>{"parent-start", "child-start", "child-end@1",
                                                   "parent-resumed@2"}));
}

TEST_F(RoutineTest, WaitInstructionIsReadOncePerFrameFromTheNextFrame) {
  auto flag = std::make_shared<Flag>();
  flag->wait = false;
  host->StartCoroutine(host->Waiting(flag));
  EXPECT_TRUE(host->steps.empty()) << "a wait never ends inside the start call";
  Step();
  EXPECT_EQ(host->steps, (std::vector<std::string>{"released@1"}));

  auto held = std::make_shared<Flag>();
  host->steps.clear();
  host->StartCoroutine(host->Waiting(held));
  Step(3);
  EXPECT_TRUE(host->steps.empty());
  held->wait = false;
  Step();
  EXPECT_EQ(host->steps.size(), 1u);
}

TEST_F(RoutineTest, StoppedByHandleByNameAndByDeactivation) {
  const Coroutine byHandle = host->StartCoroutine(host->Forever());
  EXPECT_TRUE(byHandle.isRunning());
  host->StopCoroutine(byHandle);
  EXPECT_FALSE(byHandle.isRunning());
  host->StopCoroutine(byHandle);  // stopping again is harmless
  host->steps.clear();
  Step();
  EXPECT_TRUE(host->steps.empty());

  host->StartCoroutine(host->Forever(), "loop");
  host->StopCoroutine("loop");
  host->StopCoroutine("not running");
  host->steps.clear();
  Step();
  EXPECT_TRUE(host->steps.empty());

  const Coroutine r = host->StartCoroutine(host->Forever());
  host->gameObject().SetActive(false);
  EXPECT_FALSE(r.isRunning());
  host->gameObject().SetActive(true);
  host->steps.clear();
  Step();
  EXPECT_TRUE(host->steps.empty()) << "a stopped routine never comes back";
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
  const Coroutine r = host->StartCoroutine(host->Forever());
  Destroy(&host->gameObject());
  Step();
  EXPECT_FALSE(r.isRunning());
  Step(2);
}

TEST_F(RoutineTest, StoppingOneOwnersRoutinesLeavesEveryOtherOwnersAlone) {
  Host* other = CreateGameObject("other")->AddComponent<Host>();
  const Coroutine nested = host->StartCoroutine(host->Parent(), "shared name");
  const Coroutine named = other->StartCoroutine(other->Forever(), "shared name");
  const Coroutine kept = other->StartCoroutine(other->Frames(100));
  host->StopCoroutine("shared name");
  EXPECT_FALSE(nested.isRunning());
  EXPECT_TRUE(named.isRunning()) << "the same name on another owner";
  host->StartCoroutine(host->Parent());
  host->gameObject().SetActive(false);
  other->steps.clear();
  host->steps.clear();
  Step();
  EXPECT_TRUE(host->steps.empty()) << "the child routine stopped with its owner too";
  EXPECT_EQ(other->steps.size(), 2u);
  EXPECT_TRUE(kept.isRunning());
}

TEST_F(RoutineTest, AnOwnerStillFindsItsRoutinesAfterOthersOfItsOwnHaveEnded) {
  // Routines that end leave their owner's records in any order; those still running must stay
  // reachable by name and by StopAllCoroutines.
  const Coroutine first = host->StartCoroutine(host->Forever(), "first");
  host->StartCoroutine(host->Frames(1));
  const Coroutine middle = host->StartCoroutine(host->Forever(), "middle");
  host->StartCoroutine(host->Frames(1));
  const Coroutine last = host->StartCoroutine(host->Forever(), "last");
  Step(3);
  host->StopCoroutine("middle");
  EXPECT_FALSE(middle.isRunning());
  EXPECT_TRUE(first.isRunning());
  EXPECT_TRUE(last.isRunning());
  Step();
  host->StopCoroutine("first");
  EXPECT_FALSE(first.isRunning());
  host->StartCoroutine(host->Forever(), "after");
  host->StopAllCoroutines();
  EXPECT_FALSE(last.isRunning());
  EXPECT_EQ(engine().routines().runningCount(), 0u);
  host->steps.clear();
  Step(2);
  EXPECT_TRUE(host->steps.empty());
}

TEST_F(RoutineTest, LoadingASceneStopsEveryRoutineOfTheOldOneButThoseOfKeptObjects) {
  SceneManager::Register("routine-free scene", [] {});
  std::vector<Coroutine> old{host->StartCoroutine(host->Forever())};
  for (int i = 0; i < 20; ++i) {
    Host* piece = CreateGameObject("piece", &host->transform())->AddComponent<Host>();
    old.push_back(piece->StartCoroutine(piece->Parent()));
    old.push_back(piece->StartCoroutine(piece->Forever(), "named"));
  }
  Host* kept = CreateGameObject("kept")->AddComponent<Host>();
  DontDestroyOnLoad(kept->gameObject());
  const Coroutine keptRoutine = kept->StartCoroutine(kept->Forever());
  Step();
  engine().LoadSceneNow("routine-free scene");
  for (const Coroutine& c : old)
    EXPECT_FALSE(c.isRunning());
  EXPECT_TRUE(keptRoutine.isRunning());
  kept->steps.clear();
  Step();
  EXPECT_EQ(kept->steps, (std::vector<std::string>{"tick"}));
  EXPECT_EQ(engine().routines().runningCount(), 1u) << "nested routines stopped too";
}

TEST_F(RoutineTest, StartOnAnInactiveObjectFailsWithAnError) {
  host->gameObject().SetActive(false);
  const Coroutine r = host->StartCoroutine(host->Forever());
  EXPECT_FALSE(r.isRunning());
  EXPECT_TRUE(host->steps.empty());
  EXPECT_EQ(log_.Count(LogType::Error, "inactive"), 1);
}

TEST_F(RoutineTest, AFailingStepIsLoggedAndEndsTheRoutine) {
  const Coroutine r = host->StartCoroutine(host->Failing(), "fragile");
  Step();
  EXPECT_FALSE(r.isRunning());
  const auto exceptions = log_.OfType(LogType::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0].message, "routine broke");
  EXPECT_NE(exceptions[0].stackTrace.find("fragile"), std::string::npos);
  Step();
  EXPECT_EQ(log_.Count(LogType::Exception), 1);
}

using Invoked = test::CallRecorder<test::Call<"Ping">>;

TEST_F(RoutineTest, DelayedCallsByNameUseScaledTimeAndCanBeCancelled) {
  auto* target = host->gameObject().AddComponent<Invoked>();
  target->Invoke("Ping", 0.1f);
  EXPECT_TRUE(target->IsInvoking("Ping"));
  Step(5);
  EXPECT_EQ(target->Count("Ping"), 0);
  Step(1);
  EXPECT_EQ(target->Count("Ping"), 1);
  EXPECT_FALSE(target->IsInvoking("Ping"));

  target->Invoke("Ping", 0.0f);
  target->CancelInvoke("Ping");
  Step(2);
  EXPECT_EQ(target->Count("Ping"), 1);

  // Stopping routines does not cancel delayed calls.
  target->Invoke("Ping", 0.0f);
  target->StopAllCoroutines();
  Step();
  EXPECT_EQ(target->Count("Ping"), 2);
}

}  // namespace
}  // namespace lm
