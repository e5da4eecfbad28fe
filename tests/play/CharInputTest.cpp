#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "play/CharInput.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

// Touch buttons 1 unit in front of a camera that looks at them from (100, 100, -10).
class CharInputTest : public test::EngineTest {
 protected:
  CharInputTest() {
    GameObject* o = CreateGameObject("ui camera");
    o->transform().SetPosition({100, 100, -10});
    camera_ = o->AddComponent<Camera>();
  }

  CharInput* Button(const std::string& name, glm::vec2 at, float z = -9.0f) {
    GameObject* o = CreateGameObject(name);
    o->transform().SetPosition({at, z});
    GameObject* visual = CreateGameObject("visual", &o->transform());
    auto* input = o->AddComponent<CharInput>();
    input->cameraInput = camera_;
    input->colliderInput = o->AddComponent<BoxCollider>();
    input->transformParent = &visual->transform();
    input->depressScale = {0.9f, 0.9f, 1.0f};
    return input;
  }
  // Screen pixels of a world point.
  glm::vec2 Pixel(glm::vec2 world) const {
    const glm::vec3 p = camera_->WorldToScreenPoint({world, 0.0f});
    return {p.x, p.y};
  }
  static glm::vec3 Scale(const CharInput* b) { return b->transformParent->localScale(); }

  Camera* camera_;
};

TEST_F(CharInputTest, AButtonIsDownWhileATouchLiesOnItsCollider) {
  CharInput* left = Button("left", {97, 97});
  CharInput* right = Button("right", {103, 97});
  CharInput* far = Button("far", {100, 103}, -7.0f);  // beyond the touch ray's 2 units
  const glm::vec3 pressed(0.9f, 0.9f, 1.0f);
  const glm::vec3 released(1.0f);

  engine().input().QueueTouch(1, Pixel({97.2f, 96.8f}), TouchPhase::Began);
  Step();
  EXPECT_TRUE(left->GetIsDown());
  EXPECT_FALSE(right->GetIsDown());
  EXPECT_EQ(Scale(left), pressed);
  EXPECT_EQ(Scale(right), released);

  engine().input().QueueTouch(2, Pixel({103, 97}), TouchPhase::Began);
  engine().input().QueueTouch(3, Pixel({100, 103}), TouchPhase::Began);
  Step();
  EXPECT_TRUE(left->GetIsDown()) << "one touch each";
  EXPECT_TRUE(right->GetIsDown());
  EXPECT_FALSE(far->GetIsDown());

  // Something nearer in front of a button takes its touches.
  GameObject* cover = CreateGameObject("cover");
  cover->transform().SetPosition({103, 97, -9.6f});
  cover->AddComponent<BoxCollider>()->SetSize({3, 3, 0.2f});
  engine().input().QueueTouch(1, Pixel({99, 99}), TouchPhase::Moved);
  Step();
  EXPECT_FALSE(left->GetIsDown()) << "the touch moved off it";
  EXPECT_EQ(Scale(left), released);
  EXPECT_FALSE(right->GetIsDown());

  Destroy(cover);
  Step(2);
  EXPECT_TRUE(right->GetIsDown()) << "uncovered";
  engine().input().QueueTouch(2, Pixel({103, 97}), TouchPhase::Ended);
  Step();
  EXPECT_TRUE(right->GetIsDown()) << "a touch still counts in the frame it ends";
  Step();
  EXPECT_FALSE(right->GetIsDown());
  EXPECT_EQ(Scale(right), released);
}

}  // namespace
}  // namespace lm
