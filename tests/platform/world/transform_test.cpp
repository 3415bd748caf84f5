// Transforms: local and world poses through parents, reparenting, look-at, rotate-about.

#include <gtest/gtest.h>

#include "fixtures/test_world.h"
#include "platform/world/world.h"

using namespace pr;

namespace {
using pr::testing::ExpectVectorNear;
// Small object trees are posed and reparented, and the resulting local and world vectors are
// compared with values worked out by hand. GoogleTest builds the fixture anew for each test, so
// each one starts with its own world. Angles are in degrees, and a turn of +90 about y takes +z to
// +x and +x to -z; most expected numbers rest on that. Reparenting is checked from both the object
// side and the transform side.
struct TransformTest : ::testing::Test {
    World world{pr::testing::QuietWorldSettings("transform_test")};
};
}  // namespace

TEST_F(TransformTest, WorldPoseComposesParentRotationScaleAndPosition) {
    GameObject& p = world.CreateObject("p");
    p.transform().SetLocalPosition({1, 2, 3});
    p.transform().SetLocalEulerAngles({0, 90, 0});
    p.transform().SetLocalScale({2, 2, 2});
    GameObject& c = world.CreateObject("c", &p);
    c.transform().SetLocalPosition({0, 0, 1});
    // The child's (0,0,1) is scaled to (0,0,2), turned to (2,0,0) and moved by (1,2,3), giving
    // (3,2,3).
    ExpectVectorNear(c.transform().position(), {3, 2, 3});
    c.transform().SetPosition({1, 2, 5});
    // The same steps backwards: (1,2,5) less (1,2,3) is (0,0,2), turning back gives (-2,0,0), and
    // dividing by the scale of 2 gives (-1,0,0).
    ExpectVectorNear(c.transform().localPosition(), {-1, 0, 0});
    c.transform().SetRotation(Rotation::Euler(0, 0, 0));
    // To face along the world axes the child must undo its parent's 90, and -90 is reported as
    // 270.
    ExpectVectorNear(c.transform().localEulerAngles(), {0, 270, 0});
    EXPECT_EQ(p.transform().childCount(), 1u);
    EXPECT_EQ(&p.transform().GetChild(0), &c.transform());
    EXPECT_THROW(p.transform().GetChild(1), std::out_of_range);
}

TEST_F(TransformTest, TranslateIsInWorldSpace) {
    GameObject& p = world.CreateObject("p");
    p.transform().SetLocalEulerAngles({0, 90, 0});
    GameObject& c = world.CreateObject("c", &p);
    c.transform().Translate({1, 0, 0});
    ExpectVectorNear(c.transform().position(), {1, 0, 0});
    // The parent's +z points along world +x, so a world step in x is a local step in z.
    ExpectVectorNear(c.transform().localPosition(), {0, 0, 1});
}

TEST_F(TransformTest, ReparentKeepsWorldPoseAndActivation) {
    GameObject& a = world.CreateObject("a");
    a.transform().SetPosition({5, 0, 0});
    GameObject& b = world.CreateObject("b");
    b.transform().SetPosition({1, 1, 1});
    a.SetActive(false);
    // The world pose stays by default, but activation follows the new parent, and a is inactive.
    b.transform().SetParent(&a.transform());
    ExpectVectorNear(b.transform().position(), {1, 1, 1});
    EXPECT_FALSE(b.activeInHierarchy());
    // b is now a child of a, so this would close a loop.
    EXPECT_THROW(a.transform().SetParent(&b.transform()), std::invalid_argument);
    b.transform().SetParent(nullptr, /*worldPositionStays*/ false);
    // With the flag false the local position is what stays. Under a it was (1,1,1) - (5,0,0) =
    // (-4,1,1), which now counts from the scene.
    ExpectVectorNear(b.transform().position(), {-4, 1, 1});
    EXPECT_TRUE(b.activeInHierarchy());
}

// The object tree (parents, children, roots) and the transform tree are kept apart; every move
// must leave them telling the same story.
TEST_F(TransformTest, ReparentMovesTheObjectAndTheTransformTogether) {
    GameObject& a = world.CreateObject("a");
    a.transform().SetPosition({10, 0, 0});
    GameObject& b = world.CreateObject("b", &a);
    GameObject& c = world.CreateObject("c", &b);
    EXPECT_EQ(c.transform().parent(), &b.transform());
    // The loop check must look past direct children, since c is a grandchild of a.
    EXPECT_THROW(a.transform().SetParent(&c.transform()), std::invalid_argument);

    c.transform().SetParent(&a.transform(), /*worldPositionStays*/ false);
    EXPECT_EQ(c.parent(), &a);
    EXPECT_EQ(c.transform().parent(), &a.transform());
    EXPECT_EQ(b.transform().childCount(), 0u);
    ASSERT_EQ(a.transform().childCount(), 2u);
    // A newly attached child goes after the existing ones, so b keeps index 0.
    EXPECT_EQ(&a.transform().GetChild(1), &c.transform());
    ExpectVectorNear(c.transform().position(), {10, 0, 0});

    c.transform().SetParent(nullptr);
    EXPECT_EQ(c.parent(), nullptr);
    EXPECT_EQ(c.transform().parent(), nullptr);
    EXPECT_EQ(a.transform().childCount(), 1u);
    // An object that becomes a root is listed after the existing roots.
    EXPECT_EQ(world.RootObjects(), (std::vector<GameObject*>{&a, &c}));
    ExpectVectorNear(c.transform().position(), {10, 0, 0});

    b.transform().SetParent(&c.transform());
    EXPECT_EQ(world.RootObjects(), (std::vector<GameObject*>{&a, &c}));
    EXPECT_EQ(c.Find("b"), &b);
    EXPECT_EQ(a.transform().childCount(), 0u);
}

TEST_F(TransformTest, LookAtAndRotateAround) {
    GameObject& cam = world.CreateObject("cam");
    cam.transform().SetPosition({0, 5, -5});
    cam.transform().LookAt({0, 0, 0});
    ExpectVectorNear(cam.transform().forward(), Vector3{0, -1, 1}.Normalized());
    GameObject& o = world.CreateObject("o");
    o.transform().SetPosition({2, 0, 0});
    // The offset from the pivot, (1,0,0), turns to (0,0,-1), which puts the object at (1,0,-1).
    // Its own rotation turns by the same 90.
    o.transform().RotateAround({1, 0, 0}, Vector3::Up(), 90);
    ExpectVectorNear(o.transform().position(), {1, 0, -1});
    ExpectVectorNear(o.transform().eulerAngles(), {0, 90, 0});
}

TEST_F(TransformTest, TranslateInWorldOrOwnAxesAndLookAtWithAnUpHint) {
    Transform& t = world.CreateObject("t").transform();
    t.SetPosition({0, 0, 0});
    t.SetEulerAngles({0, 90, 0});  // forward is +x, right is -z
    t.Translate({1, 0, 0});
    ExpectVectorNear(t.position(), {1, 0, 0});
    // Along its own axes the x step follows right, which is -z here, and the z step below follows
    // forward, which is +x.
    t.Translate({1, 0, 0}, Space::Self);
    ExpectVectorNear(t.position(), {1, 0, -1});
    t.Translate({0, 0, 2}, Space::Self);
    ExpectVectorNear(t.position(), {3, 0, -1});

    t.SetPosition({0, 0, 0});
    t.LookAt({0, 0, 5}, {1, 0, 0});  // rolled: up leans to +x
    ExpectVectorNear(t.forward(), {0, 0, 1});
    ExpectVectorNear(t.up(), {1, 0, 0});
    // Right is up cross forward: (1,0,0) x (0,0,1) = (0,-1,0).
    ExpectVectorNear(t.right(), {0, -1, 0});

    t.SetPosition({2, 0, 0});
    t.SetRotation({});
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectVectorNear(t.position(), {0, 0, -2});
    ExpectVectorNear(t.forward(), {1, 0, 0});
}
