// Ray casts against box, sphere and plane colliders: the nearest hit, its point, normal and
// distance, the maximum distance, layer masks, and colliders that come and go with their
// objects. The layer table and the layer masks built from its names.

#include "platform/physics/physics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/world.h"
#include "test_dirs.h"

using namespace pr;

namespace {
// The tolerance applies to each component on its own, not to the length of the difference.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct PhysicsTest : ::testing::Test {
    // Must stay above world: members are built in the order they are declared, and world reads s
    // in its initialiser.
    WorldSettings s = [] {
        WorldSettings w;
        w.consoleLog = false;
        w.dataDirectory = pr::testing::TestDataDirectory("physics_test");
        return w;
    }();
    World world{s};

    template <class C>
    C& Add(const char* name, Vector3 at, Vector3 euler = {}, Vector3 scale = {1, 1, 1}) {
        GameObject& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        o.transform().SetEulerAngles(euler);
        o.transform().SetLocalScale(scale);
        return o.AddComponent<C>();
    }
};

struct CastCase {
    const char* what;
    Ray ray;
    float maxDistance;
    bool hits;
    Vector3 point, normal;
    float distance;
};
}  // namespace

TEST_F(PhysicsTest, EachShapeGivesItsEntryPointNormalAndDistance) {
    // A unit box at (0, 0, 5) turned 45 degrees about y (an edge towards the origin), a sphere
    // of radius 0.5 scaled by 2 at (5, 0, 0), and a 4 x 4 plane at y = -1.
    auto& box = Add<BoxCollider>("box", {0, 0, 5}, {0, 45, 0});
    // An uneven scale still gives a round shape: the largest axis, 2, turns the radius 0.5 into 1,
    // so the ray from the origin enters at x = 4. That same 4 serves as a maximum distance below
    // and still counts as a hit, so the limit is inclusive.
    auto& sphere = Add<SphereCollider>("sphere", {5, 0, 0}, {}, {2, 1, 1});
    auto& plane = Add<PlaneCollider>("plane", {0, -1, 0});
    // Extends 2 to each side of the centre: x = 1 lies on it, x = 3 does not.
    plane.size = {4, 4};
    const float diag = std::sqrt(0.5f);  // half the box's diagonal
    // Half the diagonal of a unit square is about 0.707, which puts the turned box's edge at z =
    // 4.293. At x = 0.1 or -0.1 the surface is 0.1 further away, at 4.393, and the side decides
    // the sign of the normal's x. A direction of length 10 gives the same distance, so the result
    // does not depend on its length. The plane is hit from both sides with its normal turned
    // against the ray, but a ray that starts inside the box or sphere finds nothing.
    const CastCase cases[] = {
        {"turned box, right of its front edge",
         {{0.1f, 0, 0}, {0, 0, 1}},
         INFINITY,
         true,
         {0.1f, 0, 5.1f - diag},
         {diag, 0, -diag},
         5.1f - diag},
        {"sphere scaled by its largest axis",
         {{0, 0, 0}, {1, 0, 0}},
         INFINITY,
         true,
         {4, 0, 0},
         {-1, 0, 0},
         4},
        {"plane from above", {{1, 5, 1}, {0, -1, 0}}, INFINITY, true, {1, -1, 1}, {0, 1, 0}, 6},
        {"plane from below faces the ray",
         {{1, -3, 1}, {0, 1, 0}},
         INFINITY,
         true,
         {1, -1, 1},
         {0, -1, 0},
         2},
        {"past the plane's edge", {{3, 5, 0}, {0, -1, 0}}, INFINITY, false, {}, {}, 0},
        {"beyond the maximum distance", {{0, 0, 0}, {0, 0, 1}}, 4, false, {}, {}, 0},
        {"exactly at the maximum distance",
         {{0, 0, 0}, {1, 0, 0}},
         4,
         true,
         {4, 0, 0},
         {-1, 0, 0},
         4},
        {"pointing away", {{0, 0, 0}, {0, 0, -1}}, INFINITY, false, {}, {}, 0},
        {"from inside the box", {{0, 0, 5}, {0, 0, 1}}, INFINITY, false, {}, {}, 0},
        {"from inside the sphere", {{5, 0, 0}, {1, 0, 0}}, INFINITY, false, {}, {}, 0},
        {"unnormalised direction",
         {{-0.1f, 0, 0}, {0, 0, 10}},
         INFINITY,
         true,
         {-0.1f, 0, 5.1f - diag},
         {-diag, 0, -diag},
         5.1f - diag},
        {"zero direction", {{0, 0, 0}, {0, 0, 0}}, INFINITY, false, {}, {}, 0},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        ASSERT_EQ(world.physics().Raycast(c.ray, hit, c.maxDistance), c.hits);
        if (!c.hits) continue;
        ExpectNear(hit.point, c.point);
        ExpectNear(hit.normal, c.normal);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    }
    (void)box;
    (void)sphere;
}

TEST_F(PhysicsTest, TheNearestHitWinsWhateverTheOrderOfTheColliders) {
    auto& far = Add<BoxCollider>("far", {0, 0, 10});
    auto& near = Add<SphereCollider>("near", {0, 0, 4});
    Add<BoxCollider>("middle", {0, 0, 7});
    RaycastHit hit;
    // Entry distances are 9.5 for far, 3.5 for near (4 - 0.5) and 6.5 for middle. They are added
    // in the order far, near, middle, so taking the first or the last match would fail.
    ASSERT_TRUE(world.physics().Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-5f);
    near.SetEnabled(false);
    ASSERT_TRUE(world.physics().Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "middle");
    (void)far;
}

TEST_F(PhysicsTest, OnlyEnabledCollidersOnActiveObjectsOfMaskedLayersAreHit) {
    world.physics().layers().SetName(8, "Ground");
    auto& ground = Add<PlaneCollider>("ground", {0, 0, 0});
    ground.gameObject().SetLayer(8);
    const Ray down{{0, 5, 0}, {0, -1, 0}};
    RaycastHit hit;
    // The mask comes after the distance, so the unlimited distance has to be spelled out. Bit 8
    // stands for layer 8; bit 0 alone leaves the plane out.
    EXPECT_TRUE(world.physics().Raycast(down, hit, INFINITY, 1u << 8));
    EXPECT_FALSE(world.physics().Raycast(down, hit, INFINITY, 1u << 0));
    EXPECT_TRUE(world.physics().Raycast(down, hit));  // the default mask holds layer 8

    ground.gameObject().SetLayer(LayerTable::kIgnoreRaycast);
    EXPECT_FALSE(world.physics().Raycast(down, hit));
    EXPECT_TRUE(world.physics().Raycast(down, hit, INFINITY, LayerMask::kEverything));

    // Back to a layer the default mask includes, so that the next miss comes from the object being
    // inactive and not from its layer.
    ground.gameObject().SetLayer(0);
    ground.gameObject().SetActive(false);
    EXPECT_FALSE(world.physics().Raycast(down, hit));
    ground.gameObject().SetActive(true);
    EXPECT_TRUE(world.physics().Raycast(down, hit));
    world.Destroy(ground.gameObject());
    world.Step(1.0f / 60);
    EXPECT_FALSE(world.physics().Raycast(down, hit));
    EXPECT_EQ(world.physics().colliderCount(), 0u);
}

TEST_F(PhysicsTest, CollidersFollowTheirObjectsWorldPoseThroughParents) {
    GameObject& parent = world.CreateObject("parent");
    parent.transform().SetPosition({0, 0, 10});
    parent.transform().SetLocalScale({3, 3, 3});
    GameObject& child = world.CreateObject("child", &parent);
    child.transform().SetLocalPosition({1, 0, 0});
    auto& box = child.AddComponent<BoxCollider>();
    box.center = {0, 0, -0.5f};  // local: scaled by 3 to -1.5
    RaycastHit hit;
    // In world units the box is centred at (3, 0, 8.5) and 3 wide on every axis, so its front face
    // is at z = 7 and it spans x from 1.5 to 4.5. If the parent's scale did not reach the child's
    // position, the box would end at x = 2.5 and this ray would miss.
    ASSERT_TRUE(world.physics().Raycast({{3, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 10 - 1.5f - 1.5f, 1e-4f);
    EXPECT_FALSE(world.physics().Raycast({{5, 0, 0}, {0, 0, 1}}, hit));
}

TEST(LayerTable, NamesAreUniqueAndTheBuiltInOnesStay) {
    LayerTable t;
    EXPECT_EQ(t.NameToLayer("Default"), 0);
    EXPECT_EQ(t.NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(t.NameToLayer("Ground"), -1);
    EXPECT_TRUE(t.SetName(8, "Ground"));
    EXPECT_EQ(t.NameToLayer("Ground"), 8);
    EXPECT_EQ(t.LayerToName(8), "Ground");
    struct Bad {
        int layer;
        const char* name;
    };
    // Each entry must be refused: 9 because Ground already belongs to 8, 0 and 2 because they are
    // built in, 32 and -1 because they lie outside the table, 10 because the name is empty.
    for (const Bad& b : {Bad{9, "Ground"}, Bad{0, "Floor"}, Bad{2, "Floor"}, Bad{32, "Floor"},
                         Bad{-1, "Floor"}, Bad{10, ""}}) {
        SCOPED_TRACE(std::to_string(b.layer) + " " + b.name);
        EXPECT_FALSE(t.SetName(b.layer, b.name));
    }
    EXPECT_EQ(t.LayerToName(9), "");
    EXPECT_EQ(t.LayerToName(40), "");
    t.Reset();
    EXPECT_EQ(t.NameToLayer("Ground"), -1);
}

TEST_F(PhysicsTest, MasksComeFromTheRunningWorldsLayerNames) {
    // The static LayerMask calls take no world and look names up in the current one.
    world.MakeCurrent();
    world.physics().layers().SetName(8, "Ground");
    world.physics().layers().SetName(31, "Water");
    EXPECT_EQ(LayerMask::GetMask({"Ground"}), 1u << 8);
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Water", "nothing"}), (1u << 8) | (1u << 31));
    EXPECT_EQ(LayerMask::GetMask({"nothing"}), 0u);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 31);
    EXPECT_TRUE(LayerMask{1u << 31}.Contains(31));
    EXPECT_FALSE(LayerMask{1u << 31}.Contains(32));
}
