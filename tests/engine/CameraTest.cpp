#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ObjectStore.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class CameraTest : public test::EngineTest {
 protected:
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

}  // namespace
}  // namespace lm
