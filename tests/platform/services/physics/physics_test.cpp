// Ray casts against box, sphere and plane colliders: the nearest hit, its point, normal and
// distance, the maximum distance, layer masks, colliders that come and go with their objects,
// and casts after every kind of change; the scene alone, keeping colliders by handle.

#include "platform/services/physics/physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "fixtures/test_world.h"
#include "platform/components/colliders.h"
#include "platform/world/world.h"

using namespace pr;

namespace {
using pr::testing::ExpectVectorNear;

// Casts rays at colliders placed so that each answer can be worked out by hand, then compares the
// hit flag and, where it matters, the point, normal, distance or collider. The fixture gives each
// test a World of its own, and Add puts a posed object with one collider into it. The tests then
// change layers, parents, poses or enabled state and cast again through the same world. The handle
// test does without a world: it drives a PhysicsScene directly, with a ColliderPlacement that
// works out each sphere from its handle.
struct PhysicsTest : ::testing::Test {
    World world{pr::testing::QuietWorldSettings("physics_test")};

    // The pose is set before the collider is attached, so a cast finds the object in its final
    // place. Angles are in degrees, and the returned reference lets a test go on to resize,
    // disable or relayer the collider.
    template <class C>
    C& Add(const char* name, Vector3 at, Vector3 euler = {}, Vector3 scale = {1, 1, 1}) {
        GameObject& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        o.transform().SetEulerAngles(euler);
        o.transform().SetLocalScale(scale);
        return o.AddComponent<C>();
    }
};

// One row of the shape test. Rows that expect a miss fill point, normal and distance with zeros,
// which are never compared.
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
    // The scale is uneven on purpose: the shape stays a sphere and takes the largest factor, so
    // its radius is 0.5 * 2 = 1 and a ray along x enters at 5 - 1 = 4.
    auto& sphere = Add<SphereCollider>("sphere", {5, 0, 0}, {}, {2, 1, 1});
    auto& plane = Add<PlaneCollider>("plane", {0, -1, 0});
    // Reaches 2 units each way from the centre, so the ray at x = 1 hits and the one at x = 3
    // passes the edge.
    plane.SetSize({4, 4});
    // About 0.7071. It is also the size of each component of a unit normal at 45 degrees, hence
    // its use in the expected normals.
    const float diag = std::sqrt(0.5f);  // half the box's diagonal
    // Seen from above the box is a diamond, |x| + |z - 5| <= diag. At x = 0.1 the ray enters at z
    // = 5 - (diag - 0.1) = 5.1 - diag, about 4.393. The nearest edge lies at 5 - diag, about 4.29,
    // so a limit of 4 misses it, while the sphere at exactly 4 still counts. Distances are in
    // world units whatever the length of the direction: the ray with direction (0, 0, 10) also
    // gives 4.393, not a tenth of it.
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
        // An assertion rather than an expectation: after a wrong answer the hit would hold nothing
        // worth comparing.
        ASSERT_EQ(world.physics().Raycast(c.ray, hit, c.maxDistance), c.hits);
        if (!c.hits) continue;
        ExpectVectorNear(hit.point, c.point);
        ExpectVectorNear(hit.normal, c.normal);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    }
    (void)box;
    (void)sphere;
}

// The colliders are added neither nearest first nor farthest first, so taking the first or the
// last one found would fail. The entry distances are 9.5, 3.5 and 6.5; with the sphere disabled,
// the box at 6.5 is next.
TEST_F(PhysicsTest, TheNearestHitWinsWhateverTheOrderOfTheColliders) {
    auto& far = Add<BoxCollider>("far", {0, 0, 10});
    auto& near = Add<SphereCollider>("near", {0, 0, 4});
    Add<BoxCollider>("middle", {0, 0, 7});
    RaycastHit hit;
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
    EXPECT_TRUE(world.physics().Raycast(down, hit, INFINITY, 1u << 8));
    // The mask holds layer 0 only, and the plane is on layer 8.
    EXPECT_FALSE(world.physics().Raycast(down, hit, INFINITY, 1u << 0));
    EXPECT_TRUE(world.physics().Raycast(down, hit));  // the default mask holds layer 8

    ground.gameObject().SetLayer(LayerTable::kIgnoreRaycast);
    EXPECT_FALSE(world.physics().Raycast(down, hit));
    // The default mask leaves out the ignore layer, but an explicit mask that includes it still
    // hits.
    EXPECT_TRUE(world.physics().Raycast(down, hit, INFINITY, LayerMask::kEverything));

    ground.gameObject().SetLayer(0);
    ground.gameObject().SetActive(false);
    EXPECT_FALSE(world.physics().Raycast(down, hit));
    ground.gameObject().SetActive(true);
    EXPECT_TRUE(world.physics().Raycast(down, hit));
    world.Destroy(ground.gameObject());
    // The world steps once between Destroy and the checks, so they say nothing about a cast made
    // in the same frame.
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
    box.SetCenter({0, 0, -0.5f});  // local: scaled by 3 to -1.5
    RaycastHit hit;
    ASSERT_TRUE(world.physics().Raycast({{3, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_NEAR(hit.distance, 10 - 1.5f - 1.5f, 1e-4f);
    EXPECT_FALSE(world.physics().Raycast({{5, 0, 0}, {0, 0, 1}}, hit));
}

TEST_F(PhysicsTest, ACastAfterAnyChangeSeesTheChange) {
    // Each change comes after a cast that filled the cache; the next cast must see it.
    GameObject& parent = world.CreateObject("parent");
    GameObject& o = world.CreateObject("o", &parent);
    o.transform().SetLocalPosition({0, 0, 10});
    auto& box = o.AddComponent<BoxCollider>();
    const Ray ahead{{0, 0, 0}, {0, 0, 1}};
    struct Step {
        const char* what;
        std::function<void()> change;
        bool hits;
        float distance;
    };
    // The changes add up, so the order of the rows matters. With the parent at z = -5 and scaled
    // by 2, the centre is at -5 + 2 * 20 = 35 and the face at 34; a depth of 4 then gives a half
    // depth of 4 and a face at 31. The last row keeps the local pose rather than the world one:
    // centre 20, scale 1, half depth 2, so 18.
    const Step steps[] = {
        {"as placed", [] {}, true, 9.5f},
        {"moved",
         [&] {
             o.transform().SetLocalPosition({0, 0, 20});
         },
         true, 19.5f},
        {"parent moved",
         [&] {
             parent.transform().SetPosition({0, 0, -5});
         },
         true, 14.5f},
        {"parent scaled",
         [&] {
             parent.transform().SetLocalScale({2, 2, 2});
         },
         true, 34},
        {"turned aside",
         [&] {
             parent.transform().SetEulerAngles({0, 90, 0});
         },
         false, 0},
        {"turned back", [&] { parent.transform().SetRotation({}); }, true, 34},
        {"shape grown",
         [&] {
             box.SetSize({1, 1, 4});
         },
         true, 31},
        {"layer ignored", [&] { o.SetLayer(LayerTable::kIgnoreRaycast); }, false, 0},
        {"layer back", [&] { o.SetLayer(0); }, true, 31},
        {"disabled", [&] { box.SetEnabled(false); }, false, 0},
        {"enabled", [&] { box.SetEnabled(true); }, true, 31},
        {"reparented to the root", [&] { o.transform().SetParent(nullptr, false); }, true, 18},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        RaycastHit hit;
        ASSERT_EQ(world.physics().Raycast(ahead, hit), s.hits);
        if (s.hits) {
            EXPECT_NEAR(hit.distance, s.distance, 1e-4f);
        }
    }
}

namespace {
// Spheres of radius 1 on the z axis, one per handle index at z = 10 * (index + 1), for the
// scene on its own: no world, no components.
struct SpheresOnZ final : ColliderPlacement {
    // Only the index is read, so two generations of one slot give the same sphere. A distance
    // therefore can't tell them apart; the collider count and later removals have to.
    bool Place(Handle h, ColliderShape& shape, ShapePose& pose, int& layer) const override {
        shape = {ColliderShape::Kind::Sphere, {}, {}, 1.0f};
        pose.position = {0, 0, 10.0f * float(h.index + 1)};
        layer = 0;
        return true;
    }
    // There is no component behind these handles, and the casts must still report a hit and its
    // distance.
    Collider* Resolve(Handle) const override { return nullptr; }
};
}  // namespace

TEST(PhysicsSceneTest, CollidersAreKeptByHandleAndAStaleHandleLeavesTheNewOneAlone) {
    PhysicsScene scene;
    const SpheresOnZ spheres;
    const Handle first{0, 1, 1}, second{1, 1, 1}, reused{0, 2, 1};
    scene.Add(first, spheres);
    scene.Add(second, spheres);
    scene.Add(first, spheres);  // twice: once
    EXPECT_EQ(scene.colliderCount(), 2u);
    const Ray along{{0, 0, 0}, {0, 0, 1}};
    RaycastHit hit;
    ASSERT_TRUE(scene.Raycast(along, hit));
    EXPECT_FLOAT_EQ(hit.distance, 9);

    scene.Remove(first);
    scene.Add(reused, spheres);  // the same slot, a later generation
    // If removal went by index alone, this would take out the reused collider and the count would
    // drop to 1.
    scene.Remove(first);         // the old handle names nothing now
    EXPECT_EQ(scene.colliderCount(), 2u);
    ASSERT_TRUE(scene.Raycast(along, hit));
    EXPECT_FLOAT_EQ(hit.distance, 9);  // the reused slot's sphere

    scene.Remove(reused);
    ASSERT_TRUE(scene.Raycast(along, hit));
    // Index 1 puts the sphere at z = 20 with radius 1, so it is entered at 19. The survivor must
    // still be found under its own handle after the removal.
    EXPECT_FLOAT_EQ(hit.distance, 19);  // the second one, moved into the freed place
    scene.Remove(second);
    EXPECT_FALSE(scene.Raycast(along, hit));
    EXPECT_EQ(scene.colliderCount(), 0u);
}
