// Weak references: an id names one object of one world, and a component of one class.

#include <gtest/gtest.h>

#include <memory>

#include "fixtures/test_world.h"
#include "platform/world/world.h"

using namespace pr;

namespace {
struct Alpha : Component {
    int a = 1;
};
struct Beta : Component {
    int b = 2;
};
struct AlphaPlus : Alpha {};

// Builds each world with the same settings and registrations, so that a second world can hand out
// the same slots as the first. A new world also becomes the current one, which the tests below
// rely on.
std::unique_ptr<World> NewWorld() {
    WorldSettings s = pr::testing::QuietWorldSettings("ref_test");
    auto w = std::make_unique<World>(s);
    TypeRegistry& types = w->types();
    types.Register<Alpha>("Alpha");
    types.Register<Beta>("Beta");
    types.Register<AlphaPlus>("AlphaPlus");
    return w;
}
}  // namespace

TEST(Ref, KeptFromADestroyedWorldReadsEmptyInTheNext) {
    Ref<Alpha> alpha;
    Ref<GameObject> object;
    Ref<Transform> transform;
    {
        auto first = NewWorld();
        GameObject& o = first->CreateObject("first");
        alpha = o.AddComponent<Alpha>();
        object = o;
        transform = o.transform();
        ASSERT_TRUE(alpha && object && transform);
    }
    auto second = NewWorld();
    GameObject& o = second->CreateObject("second");
    const Beta& beta = o.AddComponent<Beta>();
    // The new world hands out the very slots the old ids name.
    ASSERT_EQ(beta.handle().index, alpha.handle().index);
    ASSERT_EQ(o.handle().index, object.handle().index);

    EXPECT_EQ(alpha.get(), nullptr);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(transform.get(), nullptr);
    // get() answers an orphaned reference with null, while the arrow throws. Code that expects the
    // object may be gone has to ask get() first.
    EXPECT_THROW((void)alpha->a, OrphanedReference);
    // The slot now holds a Beta, which is a Component too. Asking for the base class rules out a
    // class mismatch as the reason for null, leaving the difference of worlds.
    EXPECT_EQ(Ref<Component>::FromHandle(alpha.handle()).get(), nullptr);
}

TEST(Ref, ResolvesInItsOwnWorldOnlyWhileThatWorldIsCurrent) {
    auto first = NewWorld();
    Ref<Alpha> alpha = first->CreateObject("first").AddComponent<Alpha>();
    auto second = NewWorld();
    second->CreateObject("second").AddComponent<Alpha>();
    EXPECT_EQ(alpha.get(), nullptr);  // the second world is current
    // The reference itself was not touched: its id resolves again as soon as its own world, still
    // alive, is current.
    first->MakeCurrent();
    EXPECT_NE(alpha.get(), nullptr);
}

TEST(Ref, AnIdOfOneClassNeverResolvesToAnother) {
    auto w = NewWorld();
    GameObject& o = w->CreateObject("o");
    Beta& beta = o.AddComponent<Beta>();
    AlphaPlus& plus = o.AddComponent<AlphaPlus>();

    // Here world and slot are both right and only the class differs, so the class check alone must
    // refuse. The same handle read as a Component below does resolve.
    EXPECT_EQ(Ref<Alpha>::FromHandle(beta.handle()).get(), nullptr);
    EXPECT_THROW((void)Ref<Alpha>::FromHandle(beta.handle())->a, OrphanedReference);
    EXPECT_EQ(Ref<Component>::FromHandle(beta.handle()).get(), &beta);
    EXPECT_EQ(Ref<Alpha>::FromHandle(plus.handle()).get(), &plus);  // a base names its derived
    EXPECT_EQ(Ref<AlphaPlus>::FromHandle(plus.handle()).get(), &plus);
}
