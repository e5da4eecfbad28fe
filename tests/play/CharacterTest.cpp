#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "play/Character.h"
#include "play/CharacterFeel.h"
#include "play/TriggerDetector.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Gives the character its input every frame before it moves, as the level screen does, and
// notes what the jump input added to the velocities.
class Pad : public Component {
  LM_COMPONENT(Pad, Component)

 public:
  Ref<Character> character;
  float x = 0.0f;
  bool jump = false;
  float addedX = 0.0f;
  float addedY = 0.0f;

 protected:
  void Update() override {
    character->UpdateXAxisInput(x);
    const float vx = character->GetVelocityX();
    const float vy = character->GetVelocityY();
    character->OnJumpInput(jump);
    addedX = character->GetVelocityX() - vx;
    addedY = character->GetVelocityY() - vy;
  }
};

// A character with its pad and follow camera.
struct Rig {
  Character* hero;
  Pad* pad;
  Camera* camera;

  glm::vec3 Feet() const { return hero->moveSRT->position(); }
  float Facing() const { return hero->scaleObj->localScale().x; }
  bool AnimBool(const char* name) const { return hero->animCtrl->GetBool(name); }
  float Dust() const { return hero->accelBrakeParticle->emissionRateOverTime; }
  glm::vec3 CameraAt() const { return camera->transform().position(); }
};

// Small levels of boxes, and characters stepped at 60 frames per second.
class CharacterTest : public test::EngineTest {
 protected:
  BoxCollider* Piece(const std::string& tag, glm::vec2 center, glm::vec2 size,
                     bool trigger = false) {
    return test::TaggedBox(tag, center, size, trigger);
  }
  void Ground(glm::vec2 center, glm::vec2 size) { Piece("Ground", center, size); }

  // A moving character with its feet at `start`, the camera on it 10 units in front. Unless
  // `forgiving`, it jumps by the strict rules: no grace after leaving a foothold or before
  // meeting one.
  Rig Spawn(glm::vec3 start, bool forgiving = false) {
    Pad* pad = CreateGameObject("pad")->AddComponent<Pad>();
    GameObject* cameraObject = CreateGameObject("follow camera");
    cameraObject->transform().SetPosition({start.x, start.y, -10.0f});
    Camera* camera = cameraObject->AddComponent<Camera>();

    GameObject* root = CreateGameObject("character");
    root->transform().SetPosition(start);
    auto* hero = root->AddComponent<Character>();
    GameObject* visual = CreateGameObject("visual", &root->transform());
    visual->AddComponent<SpriteRenderer>();
    auto* animator = visual->AddComponent<Animator>();
    for (const char* state : {"Idle", "Run", "Jump", "Fall", "WallSlide"})
      animator->AddState({state, {}, 0.1f, 0.5f, true, {}});
    GameObject* sensor = CreateGameObject("sensor", &root->transform());
    auto* box = sensor->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetCenter({0.0f, 1.25f, 0.0f});
    box->SetSize({1.0f, 2.5f, 1.0f});
    sensor->AddComponent<TriggerDetector>()->charParent = hero;
    GameObject* dust = CreateGameObject("dust", &root->transform());

    hero->moveSRT = &root->transform();
    hero->scaleObj = &visual->transform();
    hero->animCtrl = animator;
    hero->followCam = camera;
    hero->accelBrakeParticle = dust->AddComponent<ParticleSystem>();
    hero->SetMovementActiveState(true);
    if (!forgiving) {
      hero->coyoteTime = 0.0f;
      hero->jumpBufferTime = 0.0f;
    }
    pad->character = hero;
    return {hero, pad, camera};
  }
};

TEST_F(CharacterTest, StandingOnTheGroundKeepsStill) {
  // Two pieces meet under the feet.
  Ground({-5.0f, -0.5f}, {10.0f, 1.0f});
  Ground({5.0f, -0.5f}, {10.0f, 1.0f});
  const Rig rig = Spawn({0.0f, 0.0f, 0.0f});
  for (int frame = 0; frame < 60; ++frame) {
    Step();
    ASSERT_EQ(rig.hero->GetVelocityY(), 0.0f) << "frame " << frame;
    ASSERT_EQ(rig.hero->GetVelocityX(), 0.0f);
    ASSERT_TRUE(rig.hero->GetIsOnGround());
  }
  EXPECT_EQ(rig.Feet(), glm::vec3(0.0f));
  EXPECT_FALSE(rig.AnimBool("isFalling"));
  EXPECT_FALSE(rig.AnimBool("isRunning"));
  EXPECT_EQ(rig.Dust(), 0.0f);
}

TEST_F(CharacterTest, AJumpNeedsAFreshPressOnTheGroundAndGrowsWhileHeld) {
  Ground({0.0f, -0.5f}, {40.0f, 1.0f});
  const Rig rig = Spawn({0.0f, 0.0f, 0.0f});
  Step(3);
  std::vector<float> added;
  rig.pad->jump = true;
  for (int frame = 0; frame < 12; ++frame) {
    Step();
    added.push_back(rig.pad->addedY);
  }
  // 950 per second in the first frame, then 60 per second while held until the jump has
  // added 23: 950/60 + 8 is the first sum past it.
  const std::vector<float> expected = {950.0f / 60.0f, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0};
  ASSERT_EQ(added.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(added[i], expected[i], 1e-4f) << "held frame " << i;
  EXPECT_FALSE(rig.hero->GetIsOnGround());
  EXPECT_TRUE(rig.hero->animCtrl->IsInState("Jump"));

  // Away from walls, a fresh press in the air does nothing.
  rig.pad->jump = false;
  Step();
  rig.pad->jump = true;
  Step();
  EXPECT_EQ(rig.pad->addedY, 0.0f);
  EXPECT_EQ(rig.pad->addedX, 0.0f);

  // Holding the button through the landing does not jump again.
  ASSERT_TRUE(driver().StepUntil([&] { return rig.AnimBool("isFalling"); }, 300));
  ASSERT_TRUE(driver().StepUntil([&] { return rig.hero->GetIsOnGround(); }, 300));
  Step(10);
  EXPECT_EQ(rig.pad->addedY, 0.0f);
  EXPECT_EQ(rig.hero->GetVelocityY(), 0.0f);
  EXPECT_FALSE(rig.AnimBool("isFalling"));
  rig.pad->jump = false;
  Step();
  rig.pad->jump = true;
  Step();
  EXPECT_NEAR(rig.pad->addedY, 950.0f / 60.0f, 1e-4f);
}

// A press just after the feet leave a ledge or the body a wall still jumps from it, and a press
// just before the feet land or the body meets a wall jumps on contact, once; with the grace off
// neither does. Each case is first run without a press to find the frame of its moment.
TEST_F(CharacterTest, AJumpIsForgivenJustAfterLeavingAFootholdAndJustBeforeMeetingOne) {
  enum Moment { kOffLedge, kOffWall, kLanding, kMeetingWall };
  struct Case {
    const char* name;
    Moment moment;
    int frames;  // between the press and the moment
    bool forgiving;
    bool jumps;
  };
  const Case cases[] = {
      {"0.05 s off a ledge", kOffLedge, 3, true, true},
      {"0.15 s off a ledge", kOffLedge, 9, true, false},
      {"a frame off a ledge, strict", kOffLedge, 1, false, false},
      {"0.05 s off a wall", kOffWall, 3, true, true},
      {"0.15 s off a wall", kOffWall, 9, true, false},
      {"a frame off a wall, strict", kOffWall, 1, false, false},
      {"0.05 s before landing", kLanding, 3, true, true},
      {"0.15 s before landing", kLanding, 9, true, false},
      {"a frame before landing, strict", kLanding, 1, false, false},
      {"0.05 s before meeting a wall", kMeetingWall, 3, true, true},
      {"a frame before meeting a wall, strict", kMeetingWall, 1, false, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const float x = 100.0f * static_cast<float>(i);
    // A ledge ending at x, a wall whose face is at x + 0.5 ending at y 20, ground at y 0, or a
    // wall 2 to the right of a character falling towards it.
    const auto spawn = [&] {
      Rig rig{};
      switch (c.moment) {
        case kOffLedge:
          rig = Spawn({x - 3.0f, 0.0f, 0.0f}, c.forgiving);
          rig.pad->x = 1.0f;
          break;
        case kOffWall:
          rig = Spawn({x, 22.0f, 0.0f}, c.forgiving);
          break;
        case kLanding:
          rig = Spawn({x, 3.0f, 0.0f}, c.forgiving);
          break;
        case kMeetingWall:
          rig = Spawn({x, 40.0f, 0.0f}, c.forgiving);
          rig.pad->x = 1.0f;
          break;
      }
      return rig;
    };
    const auto touching = [&](const Rig& rig) {
      return c.moment == kOffLedge || c.moment == kLanding ? rig.hero->GetIsOnGround()
                                                           : rig.hero->GetIsOnWall();
    };
    const auto remove = [&](const Rig& rig) {
      Destroy(&rig.hero->gameObject());
      Destroy(&rig.pad->gameObject());
      Destroy(&rig.camera->gameObject());
      Step();
    };
    switch (c.moment) {
      case kOffLedge:
        Ground({x - 10.0f, -0.5f}, {20.0f, 1.0f});
        break;
      case kOffWall:
        Ground({x + 1.0f, 30.0f}, {1.0f, 20.0f});
        break;
      case kLanding:
        Ground({x, -0.5f}, {40.0f, 1.0f});
        break;
      case kMeetingWall:
        Ground({x + 3.0f, 40.0f}, {1.0f, 80.0f});
        break;
    }
    const bool leaving = c.moment == kOffLedge || c.moment == kOffWall;

    // The scout: the number of frames until the first one that finds the foothold gone, or
    // found.
    const Rig scout = spawn();
    Step(leaving ? 3 : 0);
    ASSERT_EQ(touching(scout), leaving);
    int moment = leaving ? 3 : 0;
    while (touching(scout) == leaving && moment < 600) {
      Step();
      ++moment;
    }
    ASSERT_LT(moment, 600);
    remove(scout);

    // A jump can start at the earliest in the frame after the one that finds a foothold.
    const int press = leaving ? moment + c.frames : moment + 1 - c.frames;
    const int kick = leaving ? press : moment + 1;
    const Rig rig = spawn();
    std::vector<int> kicks;
    for (int frame = 1; frame <= kick + 150; ++frame) {
      rig.pad->jump = frame >= press;
      Step();
      if (rig.pad->addedY > 5.0f) kicks.push_back(frame);
      if (frame == kick && c.jumps) {
        EXPECT_NEAR(rig.pad->addedY, 950.0f * kDt, 1e-4f);
        const float away = c.moment == kOffWall || c.moment == kMeetingWall ? -750.0f * kDt : 0;
        EXPECT_NEAR(rig.pad->addedX, away, 1e-4f);
      }
    }
    EXPECT_EQ(kicks, c.jumps ? std::vector<int>{kick} : std::vector<int>{})
        << "pressed in frame " << press << ", the moment in frame " << moment;
    remove(rig);
  }
}

// The ground just left by a jump gives no grace: quick taps after it do not jump again.
TEST_F(CharacterTest, AJumpSpendsTheGraceOfTheFootholdItLeaves) {
  Ground({0.0f, -0.5f}, {40.0f, 1.0f});
  const Rig rig = Spawn({0.0f, 0.0f, 0.0f}, true);
  Step(3);
  int kicks = 0;
  for (const bool jump : {true, false, true, false, true, false, true}) {
    rig.pad->jump = jump;
    Step();
    kicks += rig.pad->addedY > 5.0f ? 1 : 0;
  }
  EXPECT_EQ(kicks, 1);
}

// A landing squashes the picture at once, deeper after a longer fall, and lets it spring back
// within the squash time; a step down does not squash, and the facing stays.
TEST_F(CharacterTest, ALandingSquashesThePictureByTheFallsSpeedForAMoment) {
  const float drops[] = {0.1f, 2.0f, 12.0f};
  std::vector<CharacterFeel*> feels;
  std::vector<Rig> rigs;
  for (size_t i = 0; i < std::size(drops); ++i) {
    const float x = 100.0f * static_cast<float>(i);
    Ground({x, -0.5f}, {40.0f, 1.0f});
    rigs.push_back(Spawn({x, drops[i], 0.0f}));
    rigs.back().hero->scaleObj->SetLocalScale({-1, 1, 1});  // facing left
    auto* feel = rigs.back().hero->gameObject().AddComponent<CharacterFeel>();
    feel->character = rigs.back().hero;
    feel->visual = rigs.back().hero->scaleObj;
    feels.push_back(feel);
  }
  std::vector<float> deepest(std::size(drops), 0.0f);
  std::vector<int> landed(std::size(drops), -1);
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    for (size_t i = 0; i < std::size(drops); ++i) {
      if (landed[i] < 0 && rigs[i].hero->GetIsOnGround()) landed[i] = frame;
      deepest[i] = std::max(deepest[i], feels[i]->GetSquash());
      const glm::vec3 scale = rigs[i].hero->scaleObj->localScale();
      ASSERT_LT(scale.x, 0.0f) << "still facing left";
      ASSERT_NEAR(scale.y, 1.0f - feels[i]->GetSquash(), 1e-5f);
      if (frame == landed[i]) {
        EXPECT_EQ(feels[i]->GetSquash(), deepest[i]) << "deepest on the landing frame";
      }
      if (landed[i] >= 0 && frame > landed[i] + 11) {
        ASSERT_EQ(feels[i]->GetSquash(), 0.0f) << "drop " << drops[i] << ", frame " << frame;
        ASSERT_EQ(scale, glm::vec3(-1, 1, 1));
      }
    }
  }
  EXPECT_EQ(deepest[0], 0.0f) << "a step down";
  EXPECT_GT(deepest[1], 0.02f);
  EXPECT_GT(deepest[2], 2.0f * deepest[1]);
  EXPECT_LE(deepest[2], 0.3f);
}

TEST_F(CharacterTest, RunningIntoAWallStopsAtItWithTheDistanceReallyMoved) {
  Ground({0.0f, -0.5f}, {40.0f, 1.0f});
  Ground({5.5f, 2.0f}, {1.0f, 4.0f});  // its face at x 5
  const Rig rig = Spawn({0.0f, 0.0f, 0.0f});
  rig.pad->x = 1.0f;
  float before = rig.Feet().x;
  int touching = 0;
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    const float now = rig.Feet().x;
    ASSERT_NEAR(rig.hero->GetVelocityX(), (now - before) / kDt, 1e-3f) << "frame " << frame;
    ASSERT_LE(now, 4.5f);
    if (now == 4.5f) ++touching;
    before = now;
  }
  EXPECT_GT(touching, 30) << "it reached the wall and stayed";
  EXPECT_EQ(rig.hero->GetVelocityX(), 0.0f);
  EXPECT_TRUE(rig.hero->GetIsOnGround());
  EXPECT_FALSE(rig.hero->GetIsOnWall());
  EXPECT_TRUE(rig.AnimBool("isRunning"));
  EXPECT_GT(rig.Facing(), 0.0f);
}

TEST_F(CharacterTest, AWallAtTheFeetOrTheMiddleHoldsASlideAndTheTopAloneDoesNot) {
  struct Case {
    std::string name;
    float side;         // +1: the wall on the right
    float gap;          // between the body and the wall
    float bottom, top;  // of the wall, above the feet
    bool slides;
  };
  const Case cases[] = {
      {"feet, right", 1, 0.05f, -30.0f, 0.5f, true}, {"feet, left", -1, 0.0f, -30.0f, 0.5f, true},
      {"middle", 1, 0.05f, 1.0f, 1.5f, true},        {"top only", 1, 0.0f, 2.0f, 3.0f, false},
      {"too far", -1, 0.15f, -30.0f, 10.0f, false},
  };
  // Each case far from the others, its character at rest in the air.
  std::vector<Rig> rigs;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const float x = 100.0f * static_cast<float>(i);
    const float face = x + c.side * (0.5f + c.gap);
    Ground({face + c.side * 0.5f, 40.0f + (c.bottom + c.top) * 0.5f}, {1.0f, c.top - c.bottom});
    rigs.push_back(Spawn({x, 40.0f, 0.0f}));
    rigs.back().hero->scaleObj->SetLocalScale({c.side, 1, 1});  // facing the wall
  }
  Step();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(rigs[i].hero->GetIsOnWall(), cases[i].slides);
    EXPECT_EQ(rigs[i].AnimBool("isWallSlide"), cases[i].slides);
    EXPECT_EQ(rigs[i].Facing(), cases[i].slides ? -cases[i].side : cases[i].side)
        << "a slide faces away from the wall";
  }
}

TEST_F(CharacterTest, AWallSlideFallsSlowlyAndAFreshPressJumpsAwayFromTheWall) {
  for (const float side : {1.0f, -1.0f}) {
    SCOPED_TRACE(side > 0 ? "wall on the right" : "wall on the left");
    const float x = side > 0 ? 0.0f : 100.0f;
    Ground({x + side * 1.0f, 40.0f}, {1.0f, 80.0f});  // touching the body
    const Rig rig = Spawn({x, 60.0f, 0.0f});
    float before = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
      Step();
      ASSERT_TRUE(rig.hero->GetIsOnWall()) << "frame " << frame;
      // Gravity 35 times 0.3, down to 25 times 0.3.
      const float expected = std::max(before - 10.5f * kDt, -7.5f);
      ASSERT_NEAR(rig.hero->GetVelocityY(), expected, 1e-3f) << "frame " << frame;
      EXPECT_NEAR(rig.Dust(), std::abs(before) * kDt * 70.0f, 1e-3f);
      before = rig.hero->GetVelocityY();
    }
    EXPECT_FLOAT_EQ(rig.hero->GetVelocityY(), -7.5f);
    EXPECT_EQ(rig.Facing(), -side);
    EXPECT_TRUE(rig.AnimBool("isWallSlide"));

    rig.pad->jump = true;
    Step();
    EXPECT_NEAR(rig.pad->addedX, -side * 750.0f * kDt, 1e-4f);
    EXPECT_NEAR(rig.pad->addedY, 950.0f * kDt, 1e-4f);
    EXPECT_FALSE(rig.AnimBool("isWallSlide"));
    EXPECT_NEAR(rig.hero->GetVelocityX(), -side * (12.5f - 6.0f * kDt), 1e-3f)
        << "off the wall, braking in the air";
    Step(20);
    EXPECT_GT(std::abs(rig.Feet().x - x), 2.0f);
    Destroy(&rig.hero->gameObject());
    Destroy(&rig.pad->gameObject());
    Step();
  }
}

TEST_F(CharacterTest, WithoutInputItBrakesToAStandstillWithoutTurning) {
  Ground({0.0f, -0.5f}, {400.0f, 1.0f});
  const Rig rig = Spawn({0.0f, 0.0f, 0.0f});
  rig.pad->x = 1.0f;
  Step(60);
  ASSERT_NEAR(rig.hero->GetVelocityX(), 10.0f, 1e-3f) << "the running speed cap";

  // On the ground 20 per second each second, with dust; in the air (a jump) 6.
  rig.pad->x = 0.0f;
  for (const bool jump : {false, true}) {
    rig.pad->jump = jump;
    int airborne = 0;
    for (int frame = 0; frame < 90; ++frame) {
      const float before = rig.hero->GetVelocityX();
      Step();
      const bool ground = rig.hero->GetIsOnGround();
      airborne += ground ? 0 : 1;
      const float expected = std::max(before - (ground ? 20.0f : 6.0f) * kDt, 0.0f);
      ASSERT_NEAR(rig.hero->GetVelocityX(), expected, 2e-3f) << "frame " << frame;
      if (ground) {
        ASSERT_NEAR(rig.Dust(), before * kDt * 50.0f, 1e-3f);
      }
      ASSERT_GE(rig.hero->GetVelocityX(), 0.0f);
    }
    EXPECT_EQ(rig.hero->GetVelocityX(), 0.0f);
    EXPECT_EQ(airborne > 0, jump);
    EXPECT_GT(rig.Facing(), 0.0f) << "the facing stays";
    EXPECT_FALSE(rig.AnimBool("isRunning"));
    // Up to speed again for the jump.
    rig.pad->jump = false;
    rig.pad->x = 1.0f;
    Step(60);
    rig.pad->x = 0.0f;
  }
}

// The camera's centre keeps within the level's extent less half the view, and the body inside
// the view: a narrow level is centred until the character runs off its side.
TEST_F(CharacterTest, TheCameraCatchesUpWithinTheLevelsBoundsAndCentresANarrowLevel) {
  Ground({0.0f, -0.5f}, {400.0f, 1.0f});
  // Half the view: 5 high and 5 * 1280 / 720 wide; the body's side keeps half a unit inside.
  const float w = 5.0f * 1280.0f / 720.0f;
  const float reach = w - 1.0f;
  const Rig narrow = Spawn({-150.0f, 0.0f, 0.0f});
  narrow.hero->SetCamMinMax({glm::vec2(-153.0f, 0.0f), glm::vec2(-147.0f, 2.0f)});
  const Rig wide = Spawn({0.0f, 0.0f, 0.0f});
  wide.hero->SetCamMinMax({glm::vec2(-100.0f, 0.0f), glm::vec2(60.0f, 40.0f)});
  narrow.pad->x = 1.0f;
  wide.pad->x = 1.0f;
  float lag = 0.0f;
  int centred = 0;
  for (int frame = 0; frame < 600; ++frame) {
    Step();
    if (wide.Feet().x > 55.0f) wide.pad->x = 0.0f;
    const glm::vec3 feet = narrow.Feet();
    if (feet.x <= -150.0f + reach) {
      ASSERT_EQ(narrow.CameraAt(), glm::vec3(-150.0f, 1.0f, -10.0f)) << "the middle of the span";
      ++centred;
    } else {
      ASSERT_FLOAT_EQ(narrow.CameraAt().x, feet.x - reach) << "the body kept in the view";
    }
    ASSERT_LE(wide.CameraAt().x, 60.0f - w);
    ASSERT_EQ(wide.CameraAt().y, 5.0f) << "the lowest centre that shows nothing below y 0";
    lag = std::max(lag, wide.Feet().x - wide.CameraAt().x);
  }
  EXPECT_GT(centred, 30);
  EXPECT_GT(narrow.Feet().x, -100.0f) << "it ran far off the narrow level";
  EXPECT_GT(lag, 2.0f) << "the camera waits until the character is 2 away";
  EXPECT_GT(wide.Feet().x, 56.0f);
  EXPECT_FLOAT_EQ(wide.CameraAt().x, 60.0f - w) << "held at the bound";

  // The bounds follow the view's size: a taller view keeps further from the level's end and
  // from its bottom at once.
  wide.camera->orthographicSize = 6.0f;
  Step();
  EXPECT_FLOAT_EQ(wide.CameraAt().x, 60.0f - 6.0f * 1280.0f / 720.0f);
  EXPECT_FLOAT_EQ(wide.CameraAt().y, 6.0f);
}

// Whatever the level's extent, the camera keeps the character's feet above the band's bottom
// and its head under the band's top, and stays where the extent puts it while they are.
TEST_F(CharacterTest, TheCameraHoldsTheCharacterInItsBandAboveAndBelowTheLevelsExtent) {
  struct Case {
    const char* name;
    float low, high;
  };
  const Case cases[] = {
      {"the whole view", 0.0f, 1.0f},
      {"over buttons", 0.3f, 1.0f},
      {"under a hint", 0.0f, 0.6f},
      {"between both", 0.25f, 0.75f},
  };
  // Flat levels whose extent is a line at the feet: the camera is held at y 0, where a jump
  // leaves the 5 units above the centre.
  std::vector<Rig> rigs;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const float x = 100.0f * static_cast<float>(i);
    Ground({x, -0.5f}, {40.0f, 1.0f});
    rigs.push_back(Spawn({x, 0.0f, 0.0f}));
    rigs.back().hero->SetCamMinMax({glm::vec2(x - 20.0f, 0.0f), glm::vec2(x + 20.0f, 0.0f)});
    rigs.back().hero->camKeepLow = cases[i].low;
    rigs.back().hero->camKeepHigh = cases[i].high;
  }
  const auto expectInBand = [&](const char* when) {
    for (size_t i = 0; i < rigs.size(); ++i) {
      SCOPED_TRACE(testing::Message() << cases[i].name << ", " << when);
      const float bottom = rigs[i].CameraAt().y - 5.0f;
      const float feet = rigs[i].Feet().y;
      ASSERT_GE(feet, bottom + 10.0f * cases[i].low - 1e-4f);
      ASSERT_LE(feet + 2.5f, bottom + 10.0f * cases[i].high + 1e-4f);
    }
  };
  Step(30);
  expectInBand("standing");
  // Only a band that the extent's view leaves the head above moves the camera: up to 1.5, where
  // the head is at 0.6 of the view.
  const float standing[] = {0.0f, 0.0f, 1.5f, 0.0f};
  for (size_t i = 0; i < rigs.size(); ++i)
    EXPECT_FLOAT_EQ(rigs[i].CameraAt().y, standing[i]) << cases[i].name;

  float highest = 0.0f;
  for (Rig& rig : rigs)
    rig.pad->jump = true;
  for (int frame = 0; frame < 90; ++frame) {
    Step();
    expectInBand("jumping");
    highest = std::max(highest, rigs[0].Feet().y);
  }
  EXPECT_GT(highest + 2.5f, 5.0f) << "the head rose over the view the extent allows";
}

TEST_F(CharacterTest, WhileMovementIsOffOnlyTheJumpInputActs) {
  Ground({0.0f, -0.5f}, {40.0f, 1.0f});
  const Rig rig = Spawn({0.0f, 0.0f, 0.0f});
  Step(2);
  rig.hero->SetMovementActiveState(false);
  rig.camera->transform().SetPosition({3.0f, 3.0f, -10.0f});
  rig.pad->x = 1.0f;
  rig.pad->jump = true;
  Step(5);
  EXPECT_EQ(rig.Feet(), glm::vec3(0.0f));
  EXPECT_EQ(rig.CameraAt(), glm::vec3(3.0f, 3.0f, -10.0f));
  EXPECT_NEAR(rig.hero->GetVelocityY(), 950.0f * kDt + 4.0f, 1e-3f);
}

TEST_F(CharacterTest, TheSensorMeetingTheLevelEndStopsTheCharacterOnce) {
  Ground({0.0f, -0.5f}, {400.0f, 1.0f});
  Piece("Untagged", {3.0f, 1.5f}, {1.0f, 3.0f}, true);
  Piece("Coin", {6.0f, 1.5f}, {1.0f, 3.0f}, true);
  Piece("LevelEnd", {12.0f, 1.5f}, {2.0f, 3.0f}, true);
  const Rig rig = Spawn({0.0f, 0.0f, 0.0f});
  rig.pad->x = 1.0f;
  ASSERT_TRUE(driver().StepUntil([&] { return !rig.hero->GetMovementActive(); }, 600));
  const float stop = rig.Feet().x;
  EXPECT_GT(stop, 10.0f) << "through the other trigger volumes";
  EXPECT_LT(stop, 11.5f) << "stopped as the sensor met the end piece";
  Step(30);
  EXPECT_EQ(rig.Feet().x, stop) << "it stays where it stopped";
  EXPECT_TRUE(rig.hero->animCtrl->IsInState("Idle")) << "not running in place";
  EXPECT_FALSE(rig.AnimBool("isRunning"));
  EXPECT_EQ(rig.Dust(), 0.0f);

  // Still inside the end piece: no second call stops it again.
  rig.hero->SetMovementActiveState(true);
  Step(30);
  EXPECT_TRUE(rig.hero->GetMovementActive());
  EXPECT_GT(rig.Feet().x, stop + 1.0f);
}

}  // namespace
}  // namespace lm
