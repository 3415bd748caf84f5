// Random vectors: within their ranges, from the world's generator, x drawn first.

#include "util/vector_extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "fixtures/test_world.h"
#include "platform/core/random.h"
#include "platform/world/world.h"

namespace pr {
namespace {

// Draws random vectors and checks their bounds and the order of their draws. The fixture makes its
// World current so that the global Random calls and the helper share one generator, which lets a
// test seed it, predict the values and seed it again.
class VectorExtensionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WorldSettings s = pr::testing::QuietWorldSettings("vector_extensions_test");
        world = std::make_unique<World>(s);
        world->MakeCurrent();
    }
    std::unique_ptr<World> world;
};

TEST_F(VectorExtensionsTest, EachComponentStaysInItsRange) {
    // NaN and huge components would show in the results if this argument had any influence.
    const Vector3 ignored{std::nanf(""), 1e9f, -1e9f};
    for (int i = 0; i < 500; ++i) {
        // Three limits mean plus or minus each one, so a limit of 0 gives exactly 0.
        const Vector3 a = VectorExtensions::RandomVector3(ignored, 0, 2, 0.5f);
        EXPECT_EQ(a.x, 0.0f);
        EXPECT_LE(std::fabs(a.y), 2.0f);
        EXPECT_LE(std::fabs(a.z), 0.5f);
        // Six limits are minimum and maximum pairs; equal ends, as with 5 and 5, fix the
        // component.
        const Vector3 b = VectorExtensions::RandomVector3(ignored, 1, 2, -4, -3, 5, 5);
        EXPECT_TRUE(b.x >= 1 && b.x <= 2 && b.y >= -4 && b.y <= -3 && b.z == 5);
    }
}

TEST_F(VectorExtensionsTest, DrawsXThenYThenZFromTheWorldsGenerator) {
    Random::InitState(42);
    // Declarators in one declaration are evaluated left to right, so these draws happen in the
    // order x, y, z.
    const float x = Random::Range(-1.0f, 1.0f), y = Random::Range(-2.0f, 2.0f),
                z = Random::Range(-3.0f, 3.0f);
    Random::InitState(42);
    const Vector3 v = VectorExtensions::RandomVector3({}, 1, 2, 3);
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

}  // namespace
}  // namespace pr
