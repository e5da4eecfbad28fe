#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorTransition.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class AnimatorTest : public test::EngineTest {
 protected:
  static std::shared_ptr<Sprite> Frame(const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
  }
  static AnimatorState State(const std::string& name, int frames, bool loop,
                             const std::string& next = {}) {
    AnimatorState s;
    s.name = name;
    for (int i = 0; i < frames; ++i)
      s.frames.push_back(Frame(name + std::to_string(i)));
    s.frameTime = 0.1f;
    s.loop = loop;
    s.next = next;
    return s;
  }
  // An animator on an object with a sprite renderer, with a character's states.
  Animator* MakeAnimator(GameObject* o) {
    renderer_ = o->AddComponent<SpriteRenderer>();
    Animator* a = o->AddComponent<Animator>();
    a->AddState(State("Idle", 2, true));
    a->AddState(State("Jump", 3, false, "Fall"));
    a->AddState(State("Fall", 1, true));
    a->AddState(State("Land", 2, false));
    a->AddState(State("Run", 4, true));
    return a;
  }
  std::string Shown() const { return renderer_->sprite ? renderer_->sprite->name : "none"; }

  SpriteRenderer* renderer_ = nullptr;
};

TEST_F(AnimatorTest, FramesFollowTheTimeOfTheStateAndItsEnd) {
  Animator* a = MakeAnimator(CreateGameObject("hero"));
  struct Case {
    const char* play;  // nullptr: keep going
    int frames;
    std::string state, shown;
  };
  const Case cases[] = {
      {nullptr, 0, "Idle", "Idle0"},  // the first state, shown at once
      {nullptr, 9, "Idle", "Idle1"},  // 0.15 s
      {nullptr, 6, "Idle", "Idle0"},  // 0.25 s: round two
      {"Jump", 0, "Jump", "Jump0"},  {nullptr, 9, "Jump", "Jump1"},
      {nullptr, 6, "Jump", "Jump2"},  // 0.25 s
      {nullptr, 5, "Fall", "Fall0"},  // its 0.3 s are over: on to the next state
      {"Land", 30, "Land", "Land1"},  // no next state: the last frame stays
      {"Land", 3, "Land", "Land0"},   // played again from its start
  };
  for (const Case& c : cases) {
    if (c.play != nullptr) a->Play(c.play);
    Step(c.frames);
    EXPECT_EQ(a->currentStateName(), c.state) << c.shown;
    EXPECT_EQ(a->currentStateHash(), Animator::StringToHash(c.state));
    EXPECT_EQ(Shown(), c.shown);
  }
  EXPECT_NEAR(a->normalizedTime(), 0.05f / 0.2f, 1e-4f);
  Step(30);
  EXPECT_GT(a->normalizedTime(), 1.0f);

  a->Play("Swim");
  EXPECT_TRUE(a->IsInState("Land"));
  EXPECT_EQ(log_.Count(LogType::Warning, "has no state \"Swim\""), 1);
}

TEST_F(AnimatorTest, BoolParametersDriveTheTransitions) {
  Animator* a = MakeAnimator(CreateGameObject("hero"));
  a->AddTransition({"Idle", "Run", {{"isRunning", true}}});
  a->AddTransition({"Run", "Idle", {{"isRunning", false}}});
  a->AddTransition({"", "Fall", {{"isFalling", true}}});
  a->AddTransition({"Fall", "Idle", {{"isFalling", false}, {"isRunning", false}}});
  const int running = Animator::StringToHash("isRunning");
  EXPECT_FALSE(a->GetBool(running));
  a->SetBool(running, true);
  EXPECT_TRUE(a->GetBool("isRunning")) << "a name and its hash are one parameter";
  EXPECT_TRUE(a->IsInState("Idle")) << "transitions are followed after the frame's updates";
  Step();
  EXPECT_TRUE(a->IsInState("Run"));
  EXPECT_EQ(Shown(), "Run0");

  a->SetBool("isFalling", true);
  Step();
  EXPECT_TRUE(a->IsInState("Fall")) << "from any state";
  a->SetBool("isFalling", false);
  Step(3);
  EXPECT_TRUE(a->IsInState("Fall")) << "Fall goes back to Idle only when not running";
  a->SetBool("isRunning", false);
  Step();
  EXPECT_TRUE(a->IsInState("Idle"));
  a->Play("Jump");
  a->SetBool("isRunning", true);
  Step(3);
  EXPECT_TRUE(a->IsInState("Jump")) << "the Idle to Run transition starts from Idle only";
}

TEST_F(AnimatorTest, AStateWithAScaleChangeScalesItsObjectOverItsLength) {
  GameObject* box = CreateGameObject("box");
  Animator* a = MakeAnimator(box);
  a->AddScaleChange("Jump", glm::vec3(0.5f), glm::vec3(1.0f));  // 0.3 s, then on to Fall
  a->AddScaleChange("Run", glm::vec3(1.0f), glm::vec3(2.0f));   // 0.4 s, looping
  box->transform().SetLocalScale(glm::vec3(3.0f));
  struct Case {
    const char* play;  // nullptr: keep going
    int frames;
    float scale;
  };
  const Case cases[] = {
      {nullptr, 5, 3.0f},                       // Idle has no scale change: the scale stays
      {"Jump", 0, 0.5f},                        // at once
      {nullptr, 9, 0.75f},                      // 0.15 s
      {nullptr, 9, 1.0f},                       // over: Fall, and the last scale of Jump stays
      {nullptr, 9, 1.0f},  {"Run", 30, 1.25f},  // 0.5 s: a quarter into the second round
  };
  for (const Case& c : cases) {
    if (c.play != nullptr) a->Play(c.play);
    Step(c.frames);
    EXPECT_NEAR(box->transform().localScale().x, c.scale, 1e-4f) << a->currentStateName();
    EXPECT_EQ(box->transform().localScale().x, box->transform().localScale().z);
  }
}

TEST_F(AnimatorTest, ACopyDrivesTheSpriteRendererOfItsOwnTree) {
  GameObject* templ = CreateTemplate("hero");
  GameObject* visual = CreateGameObject("visual", &templ->transform());
  auto* visualRenderer = visual->AddComponent<SpriteRenderer>();
  Animator* a = templ->AddComponent<Animator>();
  a->spriteRenderer = visualRenderer;
  a->AddState(State("Idle", 2, true));
  a->AddState(State("Run", 4, true));

  GameObject* copy = Instantiate(*templ);
  Animator* b = copy->GetComponent<Animator>();
  auto* copyRenderer = copy->transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>();
  b->Play("Run");
  Step(9);
  EXPECT_EQ(copyRenderer->sprite->name, "Run1");
  EXPECT_EQ(visualRenderer->sprite->name, "Idle0") << "the template is left alone";
}

}  // namespace
}  // namespace lm
