#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectStore.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineTest.h"

namespace lm {
namespace {

class ParticleSystemTest : public test::EngineTest {
 protected:
  ParticleSystem* MakeDust() {
    GameObject* o = CreateGameObject("dust");
    o->transform().SetPosition({3, 1, 0});
    auto* p = o->AddComponent<ParticleSystem>();
    p->emissionRateOverTime = 30.0f;
    p->startLifetime = 0.5f;
    p->startVelocity = {0, 2, 0};
    p->startSize = 0.4f;
    p->endSize = 0.0f;
    p->startColor = Color::White();
    p->endColor = Color::Clear();
    return p;
  }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesLiveTheirLifetime) {
  ParticleSystem* dust = MakeDust();
  Step(60);
  // One particle every other frame, each living 30 frames.
  ASSERT_EQ(dust->particles().size(), 15u);
  const Particle& oldest = dust->particles().front();
  EXPECT_NEAR(oldest.age, 28.0f / 60.0f, 1e-4f);
  EXPECT_NEAR(oldest.position.x, 3.0f, 1e-5f);
  EXPECT_NEAR(oldest.position.y, 1.0f + 2.0f * oldest.age, 1e-4f);
  EXPECT_NEAR(oldest.size, 0.4f * (1.0f - oldest.age / 0.5f), 1e-4f);
  EXPECT_NEAR(oldest.color.a, 1.0f - oldest.age / 0.5f, 1e-4f);

  // Particles stay where they were emitted when the emitter moves on.
  dust->transform().SetPosition({10, 1, 0});
  Step(2);
  EXPECT_NEAR(dust->particles().front().position.x, 3.0f, 1e-5f);
  EXPECT_NEAR(dust->particles().back().position.x, 10.0f, 1e-5f);

  dust->emissionRateOverTime = 0.0f;
  Step(31);
  EXPECT_TRUE(dust->particles().empty()) << "all lived out, none new";
  dust->emissionRateOverTime = 120.0f;
  Step();
  EXPECT_EQ(dust->particles().size(), 2u) << "the rate applies from the frame it is set";
}

TEST_F(ParticleSystemTest, TheCapDropsWhatItHoldsBack) {
  ParticleSystem* dust = MakeDust();
  dust->maxParticles = 10;
  dust->emissionRateOverTime = 6000.0f;
  Step();
  EXPECT_EQ(dust->particles().size(), 10u);
  dust->emissionRateOverTime = 0.0f;
  Step(30);
  EXPECT_TRUE(dust->particles().empty());
  Step(2);
  EXPECT_TRUE(dust->particles().empty()) << "no burst of what the cap kept back";
}

}  // namespace
}  // namespace lm
