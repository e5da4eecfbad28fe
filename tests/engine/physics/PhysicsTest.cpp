#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ray.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

// Remembers the names of the colliders whose trigger contact it heard.
class ContactLog : public Component {
  LM_COMPONENT(ContactLog, Component)

 public:
  std::vector<std::string> heard;

 protected:
  void OnTriggerEnter(Collider& other) override { heard.push_back(other.name()); }
};

class PhysicsTest : public test::EngineTest {
 protected:
  BoxCollider* Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                   Transform* parent = nullptr) {
    GameObject* o = CreateGameObject(name, parent);
    o->transform().SetLocalPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }

  static std::optional<RaycastHit> Cast(glm::vec3 origin, glm::vec3 direction,
                                        float maxDistance = Physics::kInfinity,
                                        uint32_t mask = Physics::kAllLayers) {
    RaycastHit hit;
    if (!Physics::Raycast(origin, direction, maxDistance, mask, hit)) return std::nullopt;
    return hit;
  }
  static std::string NameHit(glm::vec3 origin, glm::vec3 direction,
                             float maxDistance = Physics::kInfinity,
                             uint32_t mask = Physics::kAllLayers) {
    const auto hit = Cast(origin, direction, maxDistance, mask);
    return hit ? hit->collider->name() : "none";
  }
};

TEST_F(PhysicsTest, TheNearestEnteredBoxIsHit) {
  Box("a", {5.0f, 0.0f, 0.0f}, glm::vec3(2.0f));  // x 4 .. 6
  Box("b", {5.5f, 0.0f, 0.0f}, glm::vec3(2.0f));  // x 4.5 .. 6.5, overlapping a
  Box("c", {8.0f, 0.0f, 0.0f}, glm::vec3(1.0f));  // x 7.5 .. 8.5
  struct Case {
    glm::vec3 origin, direction;
    float maxDistance;
    std::string collider;
    float distance;
  };
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}, Physics::kInfinity, "a", 4.0f},
      {{0, 0, 0}, {3, 0, 0}, Physics::kInfinity, "a", 4.0f},  // any length of direction
      {{0, 0, 0}, {1, 0, 0}, 4.0f, "a", 4.0f},                // the maximum is inclusive
      {{0, 0, 0}, {1, 0, 0}, 3.99f, "none", 0.0f},
      {{10, 0, 0}, {-1, 0, 0}, Physics::kInfinity, "c", 1.5f},
      {{7, 0, 0}, {-1, 0, 0}, Physics::kInfinity, "b", 0.5f},
      {{0, 0.9f, 0}, {1, 0, 0}, Physics::kInfinity, "a", 4.0f},
      {{0, 1.1f, 0}, {1, 0, 0}, Physics::kInfinity, "none", 0.0f},
      {{5, 10, 0}, {0, -1, 0}, Physics::kInfinity, "a", 9.0f},  // a tie goes to the older box
      {{8, 0, -20}, {0, 0, 1}, Physics::kInfinity, "c", 19.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.collider + " from x " + std::to_string(c.origin.x));
    const auto hit = Cast(c.origin, c.direction, c.maxDistance);
    if (c.collider == "none") {
      EXPECT_FALSE(hit);
      continue;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), c.collider);
    EXPECT_FLOAT_EQ(hit->distance, c.distance);
    const glm::vec3 expected = c.origin + glm::normalize(c.direction) * c.distance;
    EXPECT_NEAR(glm::distance(hit->point, expected), 0.0f, 1e-5f);
  }
}

TEST_F(PhysicsTest, TheLayerMaskSelectsByTheObjectsLayer) {
  BoxCollider* near = Box("near", {2, 0, 0});
  Box("far", {6, 0, 0});
  near->gameObject().SetLayer(8);
  EXPECT_EQ(NameHit({0, 0, 0}, {1, 0, 0}), "near");
  EXPECT_EQ(NameHit({0, 0, 0}, {1, 0, 0}, Physics::kInfinity, 1u << 8), "near");
  EXPECT_EQ(NameHit({0, 0, 0}, {1, 0, 0}, Physics::kInfinity, ~(1u << 8)), "far")
      << "a box on a layer left out hides nothing";
  EXPECT_EQ(NameHit({0, 0, 0}, {1, 0, 0}, Physics::kInfinity, 0u), "none");
  near->gameObject().SetLayer(3);
  EXPECT_EQ(NameHit({0, 0, 0}, {1, 0, 0}, Physics::kInfinity, ~(1u << 8)), "near");
  EXPECT_EQ(NameHit({0, 0, 0}, {1, 0, 0}, Physics::kInfinity, 1u << 31), "none");
}

TEST_F(PhysicsTest, ARayStartingInsideABoxDoesNotHitIt) {
  BoxCollider* shell = Box("shell", {0, 0, 0}, glm::vec3(4.0f));  // -2 .. 2
  BoxCollider* beyond = Box("beyond", {5, 0, 0});
  beyond->SetIsTrigger(true);
  EXPECT_EQ(NameHit({0, 0, 0}, {1, 0, 0}), "beyond") << "trigger boxes are hit";
  EXPECT_EQ(NameHit({2, 0, 0}, {1, 0, 0}), "beyond") << "on the face it leaves by";
  EXPECT_EQ(NameHit({-2, 0, 0}, {1, 0, 0}), "shell") << "on the face it enters by";
  EXPECT_FLOAT_EQ(Cast({-2, 0, 0}, {1, 0, 0})->distance, 0.0f);

  RaycastHit hit;
  EXPECT_FALSE(shell->Raycast({{0, 0, 0}, {1, 0, 0}}, hit, 100.0f));
  ASSERT_TRUE(shell->Raycast({{-10, 0, 0}, {1, 0, 0}}, hit, 100.0f));
  EXPECT_EQ(hit.collider, shell);
  EXPECT_FLOAT_EQ(hit.distance, 8.0f);
  ASSERT_TRUE(beyond->Raycast({{-10, 0, 0}, {1, 0, 0}}, hit, 100.0f))
      << "one collider alone, whatever lies in front";
  EXPECT_FLOAT_EQ(hit.distance, 14.5f);
  EXPECT_FALSE(beyond->Raycast({{-10, 0, 0}, {1, 0, 0}}, hit, 14.0f));
}

TEST_F(PhysicsTest, BoxesTurnAndScaleWithTheirTransforms) {
  struct Case {
    std::string name;
    glm::vec3 origin;
    std::optional<float> distance;
  };
  const float r2 = std::sqrt(2.0f);
  // A 2 x 2 box turned by 45 degrees: a diamond with corners at +-sqrt(2) on both axes.
  BoxCollider* diamond = Box("diamond", {0, 0, 0}, glm::vec3(2.0f));
  diamond->transform().SetLocalEulerAngles({0, 0, 45});
  // A unit box at (1, 0, 0) under a parent scaled (2, 3, 1) at (20, 0, 0): x 21 .. 23,
  // y -1.5 .. 1.5.
  GameObject* scaled = CreateGameObject("scaled parent");
  scaled->transform().SetLocalPosition({20, 0, 0});
  scaled->transform().SetLocalScale({2, 3, 1});
  Box("scaled", {1, 0, 0}, glm::vec3(1.0f), &scaled->transform());
  // Mirrored: the same unit box at (1, 0, 0) under a parent scaled (-1, 1, 1) at (40, 0, 0)
  // lies at x 38.5 .. 39.5.
  GameObject* mirrored = CreateGameObject("mirrored parent");
  mirrored->transform().SetLocalPosition({40, 0, 0});
  mirrored->transform().SetLocalScale({-1, 1, 1});
  Box("mirrored", {1, 0, 0}, glm::vec3(1.0f), &mirrored->transform());
  // A 4 x 1 box at (2, 0, 0) under a parent at (60, 0, 0) turned by 90 degrees: upright at
  // x 59.5 .. 60.5, y 0 .. 4.
  GameObject* turned = CreateGameObject("turned parent");
  turned->transform().SetLocalPosition({60, 0, 0});
  turned->transform().SetLocalEulerAngles({0, 0, 90});
  Box("turned", {2, 0, 0}, {4, 1, 1}, &turned->transform());

  const Case cases[] = {
      {"diamond", {-5, 0, 0}, 5.0f - r2},
      {"diamond", {-5, 1.2f, 0}, 5.0f - (r2 - 1.2f)},
      {"diamond", {-5, 1.3f, 0}, 5.0f - (r2 - 1.3f)},
      {"diamond", {-5, 1.45f, 0}, std::nullopt},
      {"scaled", {15, 1.4f, 0}, 6.0f},
      {"scaled", {15, 1.6f, 0}, std::nullopt},
      {"mirrored", {35, 0, 0}, 3.5f},
      {"turned", {55, 3.5f, 0}, 4.5f},
      {"turned", {55, -0.5f, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " at y " + std::to_string(c.origin.y));
    const auto hit = Cast(c.origin, {1, 0, 0}, 10.0f);
    ASSERT_EQ(hit.has_value(), c.distance.has_value());
    if (!hit) continue;
    EXPECT_EQ(hit->collider->name(), c.name);
    EXPECT_NEAR(hit->distance, *c.distance, 1e-5f);
  }
}

TEST_F(PhysicsTest, AMovedBoxIsFoundAtItsNewPlaceAtOnce) {
  GameObject* parent = CreateGameObject("parent");
  BoxCollider* box = Box("box", {5, 0, 0}, glm::vec3(1.0f), &parent->transform());
  EXPECT_FLOAT_EQ(Cast({0, 0, 0}, {1, 0, 0})->distance, 4.5f);

  box->transform().SetLocalPosition({30, 0, 0});
  EXPECT_EQ(NameHit({3, 0, 0}, {1, 0, 0}, 5.0f), "none") << "gone from its old place";
  EXPECT_FLOAT_EQ(Cast({0, 0, 0}, {1, 0, 0})->distance, 29.5f);

  parent->transform().SetPosition({0, 100, 0});
  EXPECT_EQ(NameHit({25, 0, 0}, {1, 0, 0}, 10.0f), "none");
  EXPECT_FLOAT_EQ(Cast({25, 100, 0}, {1, 0, 0}, 10.0f)->distance, 4.5f) << "moved by its parent";

  box->SetSize({5, 1, 1});
  box->SetCenter({-1, 0, 0});
  EXPECT_FLOAT_EQ(Cast({25, 100, 0}, {1, 0, 0}, 10.0f)->distance, 1.5f);
  Step();
  EXPECT_FLOAT_EQ(Cast({25, 100, 0}, {1, 0, 0}, 10.0f)->distance, 1.5f);
}

TEST_F(PhysicsTest, BoxesAppearAndLeaveWithTheirComponentAndObject) {
  EXPECT_EQ(NameHit({0, 0, 0}, {1, 0, 0}), "none");
  BoxCollider* box = Box("box", {5, 0, 0});
  EXPECT_EQ(NameHit({0, 0, 0}, {1, 0, 0}), "box") << "hit as soon as it is made";
  box->SetEnabled(false);
  EXPECT_EQ(NameHit({0, 0, 0}, {1, 0, 0}), "none");
  RaycastHit hit;
  EXPECT_FALSE(box->Raycast({{0, 0, 0}, {1, 0, 0}}, hit, 10.0f));
  box->SetEnabled(true);
  EXPECT_EQ(NameHit({0, 0, 0}, {1, 0, 0}), "box");
  box->gameObject().SetActive(false);
  EXPECT_EQ(NameHit({0, 0, 0}, {1, 0, 0}), "none");
  box->gameObject().SetActive(true);
  EXPECT_EQ(NameHit({0, 0, 0}, {1, 0, 0}), "box");

  GameObject* templ = CreateTemplate("template");
  templ->AddComponent<BoxCollider>();
  EXPECT_EQ(NameHit({0, 0, -5}, {0, 0, 1}), "none") << "templates are outside the scene";
  GameObject* copy = Instantiate(*templ, glm::vec3(0, 0, 0), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(NameHit({0, 0, -5}, {0, 0, 1}), "template");

  Destroy(&box->gameObject());
  Destroy(copy);
  EXPECT_EQ(NameHit({0, 0, 0}, {1, 0, 0}), "box") << "until the end of the frame";
  Step();
  EXPECT_EQ(NameHit({0, 0, 0}, {1, 0, 0}), "none");
  EXPECT_EQ(NameHit({0, 0, -5}, {0, 0, 1}), "none");
}

// Random boxes, some turned, some huge, moved between queries: every ray must find what a test
// of every collider one by one finds.
TEST_F(PhysicsTest, TheIndexAgreesWithTestingEveryCollider) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> place(-60.0f, 60.0f);
  std::uniform_real_distribution<float> extent(0.2f, 4.0f);
  std::uniform_real_distribution<float> angle(0.0f, 360.0f);
  std::vector<BoxCollider*> boxes;
  for (int i = 0; i < 300; ++i) {
    const bool huge = i % 50 == 0;
    BoxCollider* b = Box("b" + std::to_string(i), {place(rng), place(rng), place(rng) * 0.05f},
                         huge ? glm::vec3(80, 3, 1) : glm::vec3(extent(rng), extent(rng), 1));
    if (i % 3 == 0) b->transform().SetLocalEulerAngles({0, 0, angle(rng)});
    if (i % 7 == 0) b->transform().SetLocalEulerAngles({angle(rng), angle(rng), angle(rng)});
    boxes.push_back(b);
  }
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_real_distribution<float> length(0.5f, 200.0f);
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 15; ++i)
      boxes[rng() % boxes.size()]->transform().SetLocalPosition({place(rng), place(rng), 0});
    for (int ray = 0; ray < 100; ++ray) {
      const glm::vec3 origin(place(rng), place(rng), unit(rng));
      glm::vec3 direction(unit(rng), unit(rng), ray % 10 == 0 ? 1.0f : unit(rng) * 0.1f);
      if (ray % 5 == 0) direction.y = 0.0f;
      if (glm::length(direction) < 1e-3f) continue;
      const float maxDistance = ray % 4 == 0 ? Physics::kInfinity : length(rng);
      float nearest = Physics::kInfinity;
      for (BoxCollider* b : boxes) {
        RaycastHit one;
        if (b->Raycast({origin, glm::normalize(direction)}, one, maxDistance))
          nearest = std::min(nearest, one.distance);
      }
      const auto hit = Cast(origin, direction, maxDistance);
      ASSERT_EQ(hit.has_value(), nearest != Physics::kInfinity) << "round " << round;
      if (hit) {
        ASSERT_NEAR(hit->distance, nearest, 1e-4f) << "round " << round;
      }
    }
  }
}

class TriggerTest : public PhysicsTest {
 protected:
  BoxCollider* Trigger(const std::string& name, glm::vec3 position, glm::vec3 size) {
    BoxCollider* b = Box(name, position, size);
    b->SetIsTrigger(true);
    return b;
  }
  static std::vector<std::string> Heard(Collider* c) {
    return c->GetComponent<ContactLog>()->heard;
  }
  static void Listen(Collider* c) { c->gameObject().AddComponent<ContactLog>(); }
  using Names = std::vector<std::string>;
};

TEST_F(TriggerTest, BothSidesHearANewOverlapOnceOnTheFixedStep) {
  BoxCollider* zone = Trigger("zone", {0, 0, 0}, glm::vec3(2.0f));
  BoxCollider* mover = Box("mover", {5, 0, 0});
  BoxCollider* wall = Box("wall", {0.5f, 0, 0});  // overlaps the zone from the start
  Listen(zone);
  Listen(mover);
  Listen(wall);
  Step(2);  // the first fixed step falls in the second frame
  EXPECT_EQ(Heard(zone), Names{"wall"});
  EXPECT_EQ(Heard(wall), Names{"zone"});

  mover->transform().SetPosition({1.5f, 0, 0});  // touching counts: the faces meet at x 1
  EXPECT_EQ(Heard(mover), Names{}) << "checked on the next fixed step";
  Step(10);
  EXPECT_EQ(Heard(zone), (Names{"wall", "mover"}));
  EXPECT_EQ(Heard(mover), Names{"zone"}) << "once while they overlap";

  mover->transform().SetPosition({5, 0, 0});
  Step(2);
  mover->transform().SetPosition({0, 0, 0});
  Step(2);
  EXPECT_EQ(Heard(mover), (Names{"zone", "zone"})) << "again after leaving";

  zone->SetEnabled(false);
  Step(2);
  zone->SetEnabled(true);
  Step(2);
  EXPECT_EQ(Heard(wall), (Names{"zone", "zone"})) << "switching the zone on is a new overlap";
}

TEST_F(TriggerTest, OnlyTriggerVolumesReportAndOnlyWhenTheBoxesMeet) {
  BoxCollider* a = Box("a", {0, 0, 0});
  BoxCollider* b = Box("b", {0.5f, 0, 0});
  Listen(a);
  Listen(b);
  // A diamond whose bounds reach the probe box's corner while the diamond itself does not.
  BoxCollider* diamond = Trigger("diamond", {10, 0, 0}, glm::vec3(2.0f));
  diamond->transform().SetLocalEulerAngles({0, 0, 45});
  BoxCollider* corner = Box("corner", {11.2f, 1.2f, 0}, glm::vec3(0.5f));
  Listen(diamond);
  // Two boxes on one object never report each other.
  BoxCollider* self = Trigger("self", {20, 0, 0}, glm::vec3(2.0f));
  self->gameObject().AddComponent<BoxCollider>();
  Listen(self);
  // Two trigger volumes report each other, once each.
  BoxCollider* t1 = Trigger("t1", {30, 0, 0}, glm::vec3(1.0f));
  BoxCollider* t2 = Trigger("t2", {30.5f, 0, 0}, glm::vec3(1.0f));
  Listen(t1);
  Listen(t2);
  Step(5);
  EXPECT_EQ(Heard(a), Names{});
  EXPECT_EQ(Heard(b), Names{});
  EXPECT_EQ(Heard(diamond), Names{});
  EXPECT_EQ(Heard(self), Names{});
  EXPECT_EQ(Heard(t1), Names{"t2"});
  EXPECT_EQ(Heard(t2), Names{"t1"});

  corner->transform().SetPosition({10.9f, 0.9f, 0});
  b->SetIsTrigger(true);
  Step();
  EXPECT_EQ(Heard(diamond), Names{"corner"});
  EXPECT_EQ(Heard(a), Names{"b"});
}

}  // namespace
}  // namespace lm
