#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/object/SceneManager.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

class Phases : public Component {
  LM_COMPONENT(Phases, Component)

 public:
  std::string label = "p";
  bool throwInUpdate = false;
  int fixedSteps = 0;

 protected:
  void FixedUpdate() override {
    ++fixedSteps;
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
  }
  void Update() override {
    Trace().push_back(label + ".Update");
    if (throwInUpdate) throw std::runtime_error("update broke");
  }
  void LateUpdate() override { Trace().push_back(label + ".LateUpdate"); }
  void OnDestroy() override { Trace().push_back(label + ".OnDestroy"); }
};

class FrameLoopTest : public test::EngineTest {
 protected:
  FrameLoopTest() { Trace().clear(); }
};

TEST_F(FrameLoopTest, AnExceptionInUpdateIsLoggedAndTheNextComponentStillUpdates) {
  auto* first = CreateGameObject("first")->AddComponent<Phases>();
  first->label = "first";
  first->throwInUpdate = true;
  CreateGameObject("second")->AddComponent<Phases>()->label = "second";
  Step();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"first.Update", "second.Update", "first.LateUpdate",
                                               "second.LateUpdate"}));
  const auto exceptions = log_.OfType(LogType::Exception);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_EQ(exceptions[0].message, "update broke");
  EXPECT_EQ(exceptions[0].stackTrace, "at Phases.Update (on \"first\")");
}

TEST_F(FrameLoopTest, FixedStepsFollowScaledTime) {
  auto* p = CreateGameObject("p")->AddComponent<Phases>();
  Step(60);
  EXPECT_EQ(p->fixedSteps, 50) << "one second at 0.02 s per step";
  Time::SetTimeScale(0.0f);
  Step(60);
  EXPECT_EQ(p->fixedSteps, 50);
  Time::SetTimeScale(2.0f);
  Step(30);
  EXPECT_EQ(p->fixedSteps, 100);
}

TEST_F(FrameLoopTest, FrameTimeIsCappedAndScaled) {
  driver().SetFrameSeconds(0.5);
  Step();
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.5f);
  Time::SetTimeScale(0.5f);
  Step();
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.025f);
  EXPECT_FLOAT_EQ(Time::time(), 0.075f);
  Time::SetTimeScale(-1.0f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

class SceneLoadTest : public test::EngineTest {
 protected:
  SceneLoadTest() {
    Trace().clear();
    SceneManager::Register("sceneA", [] {
      CreateGameObject("a")->AddComponent<Phases>()->label = "a";
      GameObject* kept = CreateGameObject("kept");
      kept->AddComponent<Phases>()->label = "kept";
      DontDestroyOnLoad(*kept);
    });
    SceneManager::Register("sceneB",
                           [] { CreateGameObject("b")->AddComponent<Phases>()->label = "b"; });
  }
};

TEST_F(SceneLoadTest, LoadTakesEffectAfterTheFrameAndKeptObjectsSurvive) {
  engine().LoadSceneNow("sceneA");
  Ref<GameObject> a = CurrentObjects().RootObjects()[0];
  Ref<GameObject> kept = CurrentObjects().RootObjects()[1];
  Step();
  SceneManager::LoadScene("sceneB");
  EXPECT_EQ(SceneManager::activeSceneName(), "sceneA");
  EXPECT_TRUE(a);
  Trace().clear();
  Step();
  EXPECT_EQ(SceneManager::activeSceneName(), "sceneB");
  EXPECT_FALSE(a);
  EXPECT_TRUE(kept);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"a.Update", "kept.Update", "a.LateUpdate",
                                               "kept.LateUpdate", "a.OnDestroy"}));
  Trace().clear();
  Step();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"kept.Update", "b.Update", "kept.LateUpdate",
                                               "b.LateUpdate"}));
}

TEST_F(SceneLoadTest, UnknownSceneLogsAnErrorAndKeepsTheCurrentOne) {
  engine().LoadSceneNow("sceneA");
  SceneManager::LoadScene("noSuchScene");
  Step();
  EXPECT_EQ(SceneManager::activeSceneName(), "sceneA");
  EXPECT_EQ(log_.Count(LogType::Error, "noSuchScene"), 1);
  EXPECT_EQ(CurrentObjects().RootObjects().size(), 2u);
}

}  // namespace
}  // namespace lm
