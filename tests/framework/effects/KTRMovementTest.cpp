#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "framework/effects/EffectsFixture.h"
#include "framework/effects/KTRMovement.h"

namespace lm {
namespace {

class KTRMovementTest : public test::FixedStepTest {
 protected:
  // A tween at the origin that tells the listener, set up by `configure` before its start.
  template <class Configure>
  KTRMovement* Tween(Configure configure) {
    auto* m = CreateGameObject("Tween")->AddComponent<KTRMovement>();
    m->onTargetCallObj = &counter->gameObject();
    configure(*m);
    Step();  // the start; it plays on awake when asked to
    return m;
  }
  static float X(const KTRMovement* m) { return m->transform().position().x; }
  // The angle turned about z, in degrees.
  static float Turned(const KTRMovement* m) {
    const glm::vec3 x = m->transform().rotation() * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(x.y, x.x));
  }
};

TEST_F(KTRMovementTest, ItArrivesInEqualStepsTellsOnceAndKeepsTurning) {
  KTRMovement* m = Tween([](KTRMovement& t) {
    t.targetPos = {1, 0, 0};
    t.moveSpeed = 0.1f;
    t.rotation = {0, 0, 1};
    t.rotationSpeed = 1;  // the turn per step is twice the rotation
    t.playOnAwake = true;
  });
  EXPECT_NEAR(X(m), 0.1f, 1e-5f) << "the first step ran in the frame of the start";
  Step(8);
  EXPECT_NEAR(X(m), 0.9f, 1e-5f);
  EXPECT_TRUE(m->getIsPositionPlaying());
  Step();
  EXPECT_NEAR(X(m), 1.0f, 1e-6f);
  EXPECT_FALSE(m->getIsPositionPlaying());
  Step(10);
  EXPECT_EQ(counter->Count("OnPositionTarget"), 1);
  EXPECT_TRUE(m->getIsPlaying());
  EXPECT_NEAR(Turned(m), 40.0f, 1e-3f) << "two degrees in each of 20 steps";
}

TEST_F(KTRMovementTest, PingPongShuttlesBetweenTheFirstStartAndTheTarget) {
  KTRMovement* m = Tween([](KTRMovement& t) {
    t.transform().SetPosition({-1, 0, 0});
    t.targetPos = {1, 0, 0};
    t.moveSpeed = 0.5f;
    t.wrapMode = KTRAnimWrapMode::pingPong;
    t.playOnAwake = true;
  });
  std::vector<float> xs{X(m)};
  for (int i = 0; i < 11; ++i) {
    Step();
    xs.push_back(X(m));
  }
  EXPECT_EQ(xs, (std::vector<float>{-0.5f, 0, 0.5f, 1, 0.5f, 0, -0.5f, -1, -0.5f, 0, 0.5f, 1}));
  EXPECT_EQ(counter->Count("OnPositionTarget"), 3);
}

// With a fixed start, both ends become that start after the first return: it is told once there,
// not at every step after.
TEST_F(KTRMovementTest, AShuttleWhoseEndsMeetStopsAfterOneNotice) {
  KTRMovement* m = Tween([](KTRMovement& t) {
    t.overrideStartPos = true;
    t.useStartPos = {-1, 0, 0};
    t.targetPos = {1, 0, 0};
    t.moveSpeed = 1.0f;
    t.wrapMode = KTRAnimWrapMode::pingPong;
    t.playOnAwake = true;
  });
  Step(4);
  EXPECT_EQ(X(m), -1.0f);
  EXPECT_EQ(counter->Count("OnPositionTarget"), 2) << "at the target, then back at the start";
  Step(20);
  EXPECT_EQ(X(m), -1.0f);
  EXPECT_EQ(counter->Count("OnPositionTarget"), 2);
  EXPECT_FALSE(m->getIsPositionPlaying());
}

TEST_F(KTRMovementTest, TheScaleMovesByItsSpeedAndStopsExactlyAtTheTarget) {
  KTRMovement* m = Tween([](KTRMovement& t) {
    t.targetPos = t.transform().position();
    t.useScale = true;
    t.targetScale = {0.5f, 0.75f, 1.0f};
    t.scaleSpeed = {0.2f, 0.1f, 0.1f};
    t.scaleThreshold = glm::vec3(0.0f);
    t.playOnAwake = true;
  });
  EXPECT_NEAR(m->transform().localScale().x, 0.8f, 1e-6f);
  EXPECT_NEAR(m->transform().localScale().y, 0.9f, 1e-6f);
  EXPECT_EQ(m->scaleDirectionX, -1);
  Step(2);
  EXPECT_EQ(m->transform().localScale(), glm::vec3(0.5f, 0.75f, 1.0f));
  EXPECT_EQ(counter->Count("OnScaleTarget"), 1);
  EXPECT_FALSE(m->scalePlaying);

  m->setTargetScale({2, 2, 2});
  EXPECT_EQ(m->scaleDirectionY, 1);
  EXPECT_EQ(m->minScaleY, 0.75f);
  EXPECT_EQ(m->maxScaleY, 2.0f);
}

// Speeds that can never arrive end the move or the scale change, without an arrival notice.
TEST_F(KTRMovementTest, AMoveOrScaleThatCanNeverArriveEnds) {
  const struct {
    const char* what;
    float moveSpeed;
    glm::vec3 targetScale;
    glm::vec3 scaleSpeed;
  } cases[] = {
      {"a move speed of 0", 0.0f, glm::vec3(1), glm::vec3(0.1f)},
      {"a negative move speed", -0.5f, glm::vec3(1), glm::vec3(0.1f)},
      {"a scale axis without speed", 0.5f, {2, 2, 1}, {0.1f, 0.0f, 0.1f}},
      {"a negative scale speed", 0.5f, {2, 2, 1}, {0.1f, -0.1f, 0.1f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KTRMovement* m = Tween([&](KTRMovement& t) {
      t.targetPos = {1, 0, 0};
      t.moveSpeed = c.moveSpeed;
      t.useScale = true;
      t.targetScale = c.targetScale;
      t.scaleSpeed = c.scaleSpeed;
      t.playOnAwake = true;
    });
    Step(30);
    const bool moves = c.moveSpeed > 0.0f;
    EXPECT_FALSE(m->getIsPositionPlaying());
    EXPECT_FALSE(m->scalePlaying);
    EXPECT_EQ(X(m), moves ? 1.0f : 0.0f);
    EXPECT_EQ(counter->Count("OnPositionTarget"), moves ? 1 : 0);
    EXPECT_EQ(counter->Count("OnScaleTarget"), moves ? 0 : 1);
    EXPECT_LE(m->transform().localScale().y, 1.0f) << "never away from the target";
    counter->calls.clear();
    Destroy(&m->gameObject());
    Step();
  }
}

TEST_F(KTRMovementTest, ADelayedPlayOutlivesAStopAndTheScenePauseFreezesAll) {
  KTRMovement* m = Tween([](KTRMovement& t) {
    t.targetPos = {10, 0, 0};
    t.moveSpeed = 0.1f;
    t.rotation = {0, 0, 1};
    t.useScale = true;
    t.targetScale = glm::vec3(3.0f);
    t.scaleSpeed = glm::vec3(0.01f);
  });
  m->Play(1.0f);
  m->Stop();
  Step(49);
  EXPECT_FALSE(m->getIsPlaying());
  Step(2);
  EXPECT_TRUE(m->getIsPlaying());
  Step(5);
  SendMessage(m->gameObject(), "OnScenePause", true, Receiver::Required);
  const glm::vec3 at = m->transform().position();
  const glm::vec3 scale = m->transform().localScale();
  const float turned = Turned(m);
  Step(10);
  EXPECT_EQ(m->transform().position(), at);
  EXPECT_EQ(m->transform().localScale(), scale);
  EXPECT_EQ(Turned(m), turned);
  m->OnScenePause(false);
  Step();
  EXPECT_GT(X(m), at.x);
}

TEST_F(KTRMovementTest, LocalPositionsAndTargetsFollowTheParent) {
  GameObject* parent = CreateGameObject("Parent");
  parent->transform().SetPosition({5, 5, 0});
  GameObject* mark = CreateGameObject("Mark", &parent->transform());
  mark->transform().SetLocalPosition({0, 2, 0});
  KTRMovement* m = Tween([&](KTRMovement& t) {
    t.transform().SetParent(&parent->transform(), false);
    t.useLocalPosition = true;
    t.target = &mark->transform();
    t.moveSpeed = 1.0f;
    t.playOnAwake = true;
  });
  EXPECT_EQ(m->targetPos, glm::vec3(0, 2, 0)) << "the mark's own place in the parent";
  Step(2);
  EXPECT_EQ(m->transform().position(), glm::vec3(5, 7, 0));
  m->setAtStartPos();
  EXPECT_EQ(m->transform().localPosition(), glm::vec3(0));
  m->setTarget(glm::vec3(-1, 0, 0));
  EXPECT_EQ(m->targetPos, glm::vec3(-1, 0, 0));
  m->setEulerAngles({0, 0, 90});
  EXPECT_NEAR(Turned(m), 90.0f, 1e-3f);
}

}  // namespace
}  // namespace lm
