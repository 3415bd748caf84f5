// The particle field: systems burst on activation and loop at their rate, particles move, age
// and die with the frame loop alone (no backend), and the pool never grows past its capacity.

#include "platform/services/particles.h"

#include <gtest/gtest.h>

#include "fixtures/scene_world.h"
#include "platform/components/renderers.h"

using namespace pr;
using pr::testing::SceneWorld;

namespace {

struct ParticlesTest : ::testing::Test {
    SceneWorld w;
    const std::vector<Particle>& particles() { return w.world->particles().particles(); }

    ParticleSystem& System(int burst, float lifetime) {
        GameObject& o = w.world->CreateObject("fx");
        o.transform().SetPosition({1, 2, 3});
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.burstCount = burst;
        ps.lifetime = lifetime;
        return ps;
    }
};

TEST_F(ParticlesTest, ABurstSpawnsAtTheSystemMovesAndDiesWithoutABackend) {
    ParticleSystem& ps = System(10, 1.0f);
    ps.gravity = 0;
    w.Step(0.01f);
    ASSERT_EQ(particles().size(), 10u);
    for (const Particle& p : particles()) {
        EXPECT_NEAR(p.position.y, 2, 0.1f);  // just left the system
        EXPECT_GE(p.velocity.y, 0);          // upper hemisphere
    }
    w.Step(0.5f);
    EXPECT_EQ(particles().size(), 10u);
    EXPECT_GT(particles()[0].position.y, 2.01f);
    w.Step(1.2f);  // longer than any particle lives (1.1 x lifetime)
    EXPECT_TRUE(particles().empty());
    ps.gameObject().SetActive(false);
    ps.gameObject().SetActive(true);  // each activation is a burst
    w.Step(0.01f);
    EXPECT_EQ(particles().size(), 10u);
}

TEST_F(ParticlesTest, ALoopingSystemEmitsItsRateAndADestroyedOneStops) {
    ParticleSystem& ps = System(0, 10.0f);
    ps.loop = true;
    ps.rate = 30;
    for (int i = 0; i < 10; ++i) w.Step(0.1f);
    EXPECT_EQ(particles().size(), 30u);
    w.world->Destroy(ps.gameObject());
    w.Step(0.1f);
    w.Step(0.1f);
    EXPECT_EQ(particles().size(), 30u);  // the living ones live on; no new ones
}

TEST_F(ParticlesTest, BurstsBeyondTheCapacityAreDropped) {
    System(int(ParticleField::kCapacity) + 100, 5.0f);
    w.Step(0.01f);
    EXPECT_EQ(particles().size(), ParticleField::kCapacity);
    EXPECT_EQ(particles().capacity(), ParticleField::kCapacity);
}

}  // namespace
