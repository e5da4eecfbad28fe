#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class CameraTest : public test::EngineTest {
 protected:
  explicit CameraTest(EngineConfig config = {}) : EngineTest(config) {}
  Camera* MakeCamera(float size, glm::vec3 pos) {
    GameObject* o = CreateGameObject("cam");
    o->transform().SetPosition(pos);
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = size;
    return cam;
  }
};

TEST_F(CameraTest, ScreenAndWorldMeetAtTheCentreAndCorners) {
  Camera* cam = MakeCamera(12.0f, {3.0f, 4.0f, -10.0f});
  EXPECT_FLOAT_EQ(cam->aspect(), 1280.0f / 720.0f);
  const glm::vec3 centre = cam->ScreenToWorldPoint({640.0f, 360.0f, 10.0f});
  EXPECT_NEAR(centre.x, 3.0f, 1e-4);
  EXPECT_NEAR(centre.y, 4.0f, 1e-4);
  EXPECT_NEAR(centre.z, 0.0f, 1e-4);
  const glm::vec3 corner = cam->ScreenToWorldPoint({0.0f, 0.0f, 10.0f});
  EXPECT_NEAR(corner.x, 3.0f - 12.0f * 1280.0f / 720.0f, 1e-3);
  EXPECT_NEAR(corner.y, 4.0f - 12.0f, 1e-4);
  const glm::vec3 back = cam->WorldToScreenPoint({3.0f, 16.0f, 0.0f});
  EXPECT_NEAR(back.x, 640.0f, 1e-3);
  EXPECT_NEAR(back.y, 720.0f, 1e-3);
  EXPECT_NEAR(back.z, 10.0f, 1e-4);
}

TEST_F(CameraTest, RaysThroughPixelsRunAlongTheViewFromTheNearPlane) {
  Camera* cam = MakeCamera(12.0f, {0.0f, 0.0f, -10.0f});
  const Ray ray = cam->ScreenPointToRay({1280.0f, 720.0f, 0.0f});
  EXPECT_NEAR(ray.origin.z, -10.0f + cam->nearClipPlane, 1e-4);
  EXPECT_NEAR(ray.origin.x, 12.0f * 1280.0f / 720.0f, 1e-3);
  EXPECT_NEAR(ray.origin.y, 12.0f, 1e-4);
  EXPECT_NEAR(ray.direction.z, 1.0f, 1e-6);
}

TEST_F(CameraTest, MainIsTheTaggedOneAndAllAreOrderedByDepth) {
  Camera* a = MakeCamera(5, {});
  Camera* b = MakeCamera(5, {});
  a->depth = 2;
  b->depth = -1;
  EXPECT_EQ(Camera::main(), nullptr);
  a->gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), a);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a}));
}

// A phone held upright: the same size-12 camera sees 24 units of height and 13.5 of width.
class PortraitCameraTest : public CameraTest {
 protected:
  PortraitCameraTest() : CameraTest(PortraitScreen()) {}
  static EngineConfig PortraitScreen() {
    EngineConfig config;
    config.screenWidth = 1080;
    config.screenHeight = 1920;
    return config;
  }
};

TEST_F(PortraitCameraTest, PixelsAndWorldPointsMatchAcrossThePortraitScreen) {
  Camera* cam = MakeCamera(12.0f, {1.0f, 2.0f, -10.0f});
  EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);
  const float perUnit = 1920.0f / 24.0f;  // 80 pixels per world unit
  struct Case {
    glm::vec2 screen;
    glm::vec2 world;
  };
  const Case cases[] = {
      {{540.0f, 960.0f}, {1.0f, 2.0f}},
      {{0.0f, 0.0f}, {1.0f - 540.0f / perUnit, 2.0f - 12.0f}},
      {{1080.0f, 1920.0f}, {1.0f + 540.0f / perUnit, 2.0f + 12.0f}},
      {{540.0f + 80.0f, 960.0f - 160.0f}, {2.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    const glm::vec3 w = cam->ScreenToWorldPoint({c.screen, 10.0f});
    EXPECT_NEAR(w.x, c.world.x, 1e-4) << c.screen.x << "," << c.screen.y;
    EXPECT_NEAR(w.y, c.world.y, 1e-4) << c.screen.x << "," << c.screen.y;
    EXPECT_NEAR(w.z, 0.0f, 1e-4);
    const glm::vec3 s = cam->WorldToScreenPoint({c.world, 0.0f});
    EXPECT_NEAR(s.x, c.screen.x, 1e-2);
    EXPECT_NEAR(s.y, c.screen.y, 1e-2);
    const Ray ray = cam->ScreenPointToRay({c.screen, 0.0f});
    EXPECT_NEAR(ray.origin.x, c.world.x, 1e-4);
    EXPECT_NEAR(ray.origin.y, c.world.y, 1e-4);
    EXPECT_NEAR(ray.origin.z, -10.0f + cam->nearClipPlane, 1e-4);
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-6);
  }
}

TEST_F(PortraitCameraTest, AViewportOnHalfTheScreenMapsItsOwnPixels) {
  Camera* cam = MakeCamera(12.0f, {0.0f, 0.0f, -10.0f});
  cam->rect = {0.0f, 0.5f, 1.0f, 0.5f};  // the upper half, 1080 x 960
  EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 960.0f);
  const glm::vec3 centre = cam->ScreenToWorldPoint({540.0f, 1440.0f, 10.0f});
  EXPECT_NEAR(centre.x, 0.0f, 1e-4);
  EXPECT_NEAR(centre.y, 0.0f, 1e-4);
  const glm::vec3 top = cam->ScreenToWorldPoint({540.0f, 1920.0f, 10.0f});
  EXPECT_NEAR(top.y, 12.0f, 1e-4);
}

}  // namespace
}  // namespace lm
