// Per-axis setters keep the other two values of their own frame; the reset mixes frames; child
// lookup follows a path of indices.

#include "util/transform_extensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "fixtures/test_world.h"
#include "platform/world/world.h"

namespace pr {
namespace {

// Checks the transform helpers on a child whose parent is moved, turned and scaled, so that
// mistaking world values for local ones shows up. Vectors are compared component by component
// within a tolerance, because world values are computed through the parent in floating point. The
// setter test walks a table that pairs each setter with the reader of the same frame. The other
// tests cover a reset that combines both frames and a lookup that goes down the tree one index at
// a time.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class TransformExtensionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WorldSettings s = pr::testing::QuietWorldSettings("transform_extensions_test");
        world = std::make_unique<World>(s);
        parent = &world->CreateObject("parent");
        // None of the parent's values is neutral. With a parent at the origin, unturned and at
        // scale 1, world and local readings would agree and a setter using the wrong frame would
        // still pass.
        parent->transform().SetLocalPosition({10, 20, 30});
        parent->transform().SetLocalEulerAngles({0, 90, 0});
        parent->transform().SetLocalScale({2, 2, 2});
        child = &world->CreateObject("child", parent);
        // The three components differ within each vector, so writing to the wrong axis or swapping
        // two of them is noticed.
        child->transform().SetLocalPosition({1, 2, 3});
        child->transform().SetLocalEulerAngles({10, 20, 30});
        child->transform().SetLocalScale({3, 4, 5});
    }
    std::unique_ptr<World> world;
    // Both point at objects made by the world above, so they hold only as long as that world;
    // SetUp points them at the new ones.
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
};

TEST_F(TransformExtensionsTest, EachSetterChangesOneComponentOfItsOwnFrame) {
    using TE = TransformExtensions;
    // One row per setter: the call that writes 7, the getter for the same frame, and the component
    // expected to change, with 0 for x, 1 for y and 2 for z.
    struct Case {
        const char* name;
        std::function<void(Transform&)> set;
        std::function<Vector3(const Transform&)> read;
        int axis;
    };
    const Case cases[] = {
        {"setPosX", [](Transform& t) { TE::setPosX(t, 7); },
         [](const Transform& t) { return t.position(); }, 0},
        {"setPosY", [](Transform& t) { TE::setPosY(t, 7); },
         [](const Transform& t) { return t.position(); }, 1},
        {"setPosZ", [](Transform& t) { TE::setPosZ(t, 7); },
         [](const Transform& t) { return t.position(); }, 2},
        {"setPosLocX", [](Transform& t) { TE::setPosLocX(t, 7); },
         [](const Transform& t) { return t.localPosition(); }, 0},
        {"setPosLocY", [](Transform& t) { TE::setPosLocY(t, 7); },
         [](const Transform& t) { return t.localPosition(); }, 1},
        {"setPosLocZ", [](Transform& t) { TE::setPosLocZ(t, 7); },
         [](const Transform& t) { return t.localPosition(); }, 2},
        {"setRotX", [](Transform& t) { TE::setRotX(t, 7); },
         [](const Transform& t) { return t.eulerAngles(); }, 0},
        {"setRotY", [](Transform& t) { TE::setRotY(t, 7); },
         [](const Transform& t) { return t.eulerAngles(); }, 1},
        {"setRotZ", [](Transform& t) { TE::setRotZ(t, 7); },
         [](const Transform& t) { return t.eulerAngles(); }, 2},
        {"setRotLocX", [](Transform& t) { TE::setRotLocX(t, 7); },
         [](const Transform& t) { return t.localEulerAngles(); }, 0},
        {"setRotLocY", [](Transform& t) { TE::setRotLocY(t, 7); },
         [](const Transform& t) { return t.localEulerAngles(); }, 1},
        {"setRotLocZ", [](Transform& t) { TE::setRotLocZ(t, 7); },
         [](const Transform& t) { return t.localEulerAngles(); }, 2},
        {"setScaleX", [](Transform& t) { TE::setScaleX(t, 7); },
         [](const Transform& t) { return t.localScale(); }, 0},
        {"setScaleY", [](Transform& t) { TE::setScaleY(t, 7); },
         [](const Transform& t) { return t.localScale(); }, 1},
        {"setScaleZ", [](Transform& t) { TE::setScaleZ(t, 7); },
         [](const Transform& t) { return t.localScale(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        // Rebuilds the scene so that one setter's change does not carry over into the next case.
        // The child's transform has to be fetched after this, since the earlier one belongs to the
        // replaced world.
        SetUp();
        Transform& t = child->transform();
        // The expected vector is the current reading with one component replaced. For setPosLocY
        // the local position (1, 2, 3) becomes (1, 7, 3), so a setter that disturbs x or z fails
        // too.
        Vector3 expected = c.read(t);
        (c.axis == 0 ? expected.x : c.axis == 1 ? expected.y : expected.z) = 7;
        c.set(t);
        ExpectNear(c.read(t), expected);
    }
}

TEST_F(TransformExtensionsTest, ResetClearsTheWorldPositionButTheLocalRotationAndScale) {
    TransformExtensions::ResetTransformation(child->transform());
    // The world position is zero although the parent stands at (10, 20, 30), so the reset cannot
    // simply zero the local position.
    ExpectNear(child->transform().position(), {0, 0, 0});
    ExpectNear(child->transform().localEulerAngles(), {0, 0, 0});
    ExpectNear(child->transform().eulerAngles(), {0, 90, 0});  // the parent's turn remains
    ExpectNear(child->transform().localScale(), {1, 1, 1});
}

TEST_F(TransformExtensionsTest, GetChildFollowsThePathInOrder) {
    // Children are numbered in the order they are created: a is 0, b is 1 and c is 2 under child.
    GameObject& a = world->CreateObject("a", child);
    world->CreateObject("b", child);
    GameObject& c = world->CreateObject("c", child);
    world->CreateObject("a0", &a);
    Transform& root = parent->transform();
    EXPECT_EQ(&TransformExtensions::GetChild(root, {}), &root);
    // Index 0 goes from parent to child, then 2 goes to c. Reading the path backwards would ask
    // parent for a third child it does not have.
    EXPECT_EQ(&TransformExtensions::GetChild(root, {0, 2}), &c.transform());
    EXPECT_EQ(&TransformExtensions::GetChild(root, {0, 0, 0}), &world->Find("a0")->transform());
    // The first step is valid and the second asks for a fourth child out of three, so the range is
    // checked at each level and not just at the root.
    EXPECT_THROW(TransformExtensions::GetChild(root, {0, 3}), std::out_of_range);
    EXPECT_THROW(TransformExtensions::GetChild(root, {-1}), std::out_of_range);
    // The first three steps reach a0, which has no children, so the fourth fails even with index
    // 0.
    EXPECT_THROW(TransformExtensions::GetChild(root, {0, 0, 0, 0}), std::out_of_range);
}

}  // namespace
}  // namespace pr
