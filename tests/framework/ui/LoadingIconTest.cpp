#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "framework/ui/LoadingIcon.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class LoadingIconTest : public test::EngineTest {
 protected:
  LoadingIcon* Icon(float direction = -1.0f) {
    auto* icon = CreateGameObject("spinner")->AddComponent<LoadingIcon>();
    icon->direction = direction;
    return icon;
  }
  // How far the icon has turned about z, in degrees (-180..180).
  static float Turned(const LoadingIcon* icon) {
    const glm::vec3 x = icon->transform().localRotation() * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(x.y, x.x));
  }
};

TEST_F(LoadingIconTest, ItTurnsAStepEachIncrementTime) {
  const struct {
    float direction;
    int frames;  // at 60 a second; a step each 0.3 s
    float turned;
  } cases[] = {
      {-1, 17, 0}, {-1, 20, -45}, {-1, 40, -90}, {-1, 60, -135}, {1, 40, 90}, {2, 20, 90},
  };
  for (const auto& c : cases) {
    LoadingIcon* icon = Icon(c.direction);
    icon->Play();
    Step(c.frames);
    EXPECT_NEAR(Turned(icon), c.turned, 1e-3f) << c.direction << " " << c.frames;
    Destroy(&icon->gameObject());
  }
}

TEST_F(LoadingIconTest, LongFramesStillTakeOneStepEach) {
  LoadingIcon* icon = Icon();
  icon->Play();
  Time::SetTimeScale(20.0f);  // the longest frame, 0.05 s, becomes one second
  driver().SetFrameSeconds(0.05);
  Step(3);
  EXPECT_NEAR(Turned(icon), -135.0f, 1e-3f);
  EXPECT_GT(icon->currentTime, 2.0f) << "the rest waits, one step a frame";
}

TEST_F(LoadingIconTest, PlayRestartsTheTimerAndStopHolds) {
  LoadingIcon* icon = Icon();
  icon->Play();
  Step(15);
  icon->Play();
  Step(15);
  EXPECT_NEAR(Turned(icon), 0.0f, 1e-3f) << "0.25 s since the restart";
  Step(5);
  EXPECT_NEAR(Turned(icon), -45.0f, 1e-3f);
  icon->Stop();
  Step(60);
  EXPECT_NEAR(Turned(icon), -45.0f, 1e-3f);

  LoadingIcon* idle = Icon();
  LoadingIcon* eager;
  {
    SpawnBatch batch;  // woken at the end, with the flag set
    eager = Icon();
    eager->playOnAwake = true;
  }
  Step(20);
  EXPECT_FALSE(idle->isPlaying);
  EXPECT_NEAR(Turned(idle), 0.0f, 1e-3f);
  EXPECT_TRUE(eager->isPlaying);
  EXPECT_NEAR(Turned(eager), -45.0f, 1e-3f);
}

}  // namespace
}  // namespace lm
