// A world pose read once maps points exactly as the transform does, bit for bit: the mesh
// painter and the cut mark rely on it to keep the pictures they make unchanged.

#include "platform/world/world_pose.h"

#include <gtest/gtest.h>

#include "fixtures/test_world.h"
#include "platform/world/world.h"

using namespace pr;

namespace {

struct WorldPoseTest : ::testing::Test {
    World world{pr::testing::QuietWorldSettings("world_pose_test")};
};

void ExpectSameBits(Vector3 a, Vector3 b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}

}  // namespace

// Three levels of turned, scaled and moved objects; a flat scale of 0 on one axis maps back to
// 0 there, as the transform's own inverse does.
TEST_F(WorldPoseTest, MapsPointsBothWaysAsTheTransformDoes) {
    const Vector3 scales[] = {{1, 1, 1}, {2, 0.5f, 3}, {-1.5f, 1, 0.25f}, {1, 0, 1}};
    for (const Vector3& s : scales) {
        GameObject& a = world.CreateObject("a");
        a.transform().SetLocalPosition({1.25f, -2, 3.5f});
        a.transform().SetLocalEulerAngles({10, 73, -31});
        a.transform().SetLocalScale({1.1f, 0.9f, 1.3f});
        GameObject& b = world.CreateObject("b", &a);
        b.transform().SetLocalPosition({0.3f, 0.7f, -0.2f});
        b.transform().SetLocalEulerAngles({-45, 12.5f, 200});
        b.transform().SetLocalScale(s);
        GameObject& c = world.CreateObject("c", &b);
        c.transform().SetLocalPosition({-0.01f, 2, 0.5f});
        c.transform().SetLocalEulerAngles({3, -88, 41});
        for (const Transform* t : {&a.transform(), &b.transform(), &c.transform()}) {
            const WorldPose pose(*t);
            for (const Vector3& p : {Vector3{0, 0, 0}, Vector3{1, -2, 0.5f},
                                     Vector3{-37.5f, 0.001f, 12}, Vector3{1e4f, 3, -7}}) {
                ExpectSameBits(pose.TransformPoint(p), t->TransformPoint(p));
                ExpectSameBits(pose.InverseTransformPoint(p), t->InverseTransformPoint(p));
            }
        }
        world.Destroy(a);
    }
}
