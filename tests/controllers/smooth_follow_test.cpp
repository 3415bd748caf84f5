// SmoothFollow: the damped approach to the offset point (with its first-frame velocity), the
// position and rotation masks, the scene entry points and a missing target.

#include "controllers/smooth_follow.h"

#include "controller_world.h"
#include "platform/core/math/mathf.h"

namespace pr::testing {
namespace {

using namespace pr::controllers;

class SmoothFollowTest : public ControllerWorld {
  protected:
    // A target at (2, 3, 4) turned 90 degrees about y, a follower at the origin.
    SmoothFollow& Rig(float speed, MaskRotation pos = MaskRotation::none,
                      MaskRotation rot = MaskRotation::none) {
        target = &Object("target", {2, 3, 4}, {0, 90, 0});
        follower = &Object("follower");
        SmoothFollow& f = follower->AddComponent<SmoothFollow>();
        f.Target = target->transform();
        f.defaultDistance = {0, 1, -2};  // behind the target (its -z is world -x) and above
        f.speed = speed;
        f.positionMask = pos;
        f.rotationMask = rot;
        // The masks convert on creation: a fresh component takes them through its hook.
        f.ChangeMaskPos(pos);
        f.ChangeMaskRot(rot);
        return f;
    }
    Transform& me() { return follower->transform(); }
    GameObject* target = nullptr;
    GameObject* follower = nullptr;
};

TEST_F(SmoothFollowTest, TheFirstStepCarriesTheInitialVelocityOfOneOnEachAxis) {
    world->clock().fixedDeltaTime = 0.02f;
    Rig(10);  // smooth time 0.2 s
    EXPECT_EQ(follower->GetComponent<SmoothFollow>()->velocityState(), (Vector3{1, 1, 1}));
    Idle();
    const Vector3 desired{0, 4, 4};  // (2, 3, 4) + (-2, 1, 0)
    Vector3 v{1, 1, 1}, atRest{};
    const Vector3 expected = Vector3::SmoothDamp({}, desired, v, 0.2f, kDt);
    const Vector3 fromRest = Vector3::SmoothDamp({}, desired, atRest, 0.2f, kDt);
    ExpectNear(me().position(), expected, 1e-6f);
    EXPECT_GT(std::fabs(me().position().x - fromRest.x), 1e-4f);
    // It keeps approaching and settles on the offset point.
    Idle(240);
    ExpectNear(me().position(), desired, 1e-3f);
}

TEST_F(SmoothFollowTest, SpeedZeroJumpsToTheOffsetPointAtOnceAndFacesTheTarget) {
    Rig(0);
    Idle();
    ExpectNear(me().position(), {0, 4, 4}, 1e-3f);
    ExpectNear(me().forward(), (Vector3{2, -1, 0}).Normalized(), 1e-3f);
}

TEST_F(SmoothFollowTest, MasksForceTheirAxesToTheWorldZeroNotToTheStartingValue) {
    struct Case {
        const char* what;
        MaskRotation pos, rot;
        Vector3 position;
        Vector3 euler;  // read back in [0, 360)
    };
    // With no rotation mask the follower at (0, 4, 4) looks down along +x at the target:
    // yaw 90, pitch asin(1/sqrt 5) = 26.565 degrees.
    const float pitch = std::asin(1 / std::sqrt(5.0f)) * mathf::kRad2Deg;
    const Case cases[] = {
        {"none", MaskRotation::none, MaskRotation::none, {0, 4, 4}, {pitch, 90, 0}},
        {"fix_Y keeps it on y = 0",
         MaskRotation::fix_Y,
         MaskRotation::none,
         {0, 0, 4},
         {360 - std::atan2(3.0f, 2.0f) * mathf::kRad2Deg, 90, 0}},
        {"fix_XZ leaves only the yaw",
         MaskRotation::none,
         MaskRotation::fix_XZ,
         {0, 4, 4},
         {0, 90, 0}},
        {"fix_XY position", MaskRotation::fix_XY, MaskRotation::fix_XZ, {0, 0, 4}, {0, 90, 0}},
        {"out of range zeroes everything", MaskRotation(9), MaskRotation(-1), {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        Rig(0, k.pos, k.rot);
        me().SetPosition({5, 7, 9});  // the starting height is not what a mask keeps
        Idle(2);
        ExpectNear(me().position(), k.position, 1e-3f);
        ExpectNear(me().eulerAngles(), k.euler, 1e-2f);
        TearDown();
    }
}

TEST_F(SmoothFollowTest, TheMultipliersFollowTheDesignerMasksOnCreationAndTheEntryPointsAfter) {
    GameObject& t = Object("t", {0, 0, 5});
    GameObject& o = Object("o");
    o.SetActive(false);
    SmoothFollow& f = o.AddComponent<SmoothFollow>();
    f.Target = t.transform();
    f.positionMask = MaskRotation::fix_Z;
    f.rotationMask = MaskRotation::fix_YZ;
    o.SetActive(true);  // creation converts them
    EXPECT_EQ(f.positionMultiplier(), (Vector3{1, 1, 0}));
    EXPECT_EQ(f.rotationMultiplier(), (Vector3{1, 0, 0}));
    f.ChangeMaskPos(MaskRotation::fix_X);
    f.ChangeMaskRot(MaskRotation(42));
    EXPECT_EQ(f.positionMultiplier(), (Vector3{0, 1, 1}));
    EXPECT_EQ(f.rotationMultiplier(), (Vector3{0, 0, 0}));
    EXPECT_EQ(f.positionMask, MaskRotation::fix_Z);
    EXPECT_EQ(f.rotationMask, MaskRotation::fix_YZ);
}

TEST_F(SmoothFollowTest, WithoutATargetItWaitsWithOneMessageAndFollowsOnceOneIsSet) {
    SmoothFollow& f = Rig(0);
    f.Target = nullptr;
    Idle(5);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "SmoothFollow on follower: no Target to follow");
    ExpectNear(me().position(), {0, 0, 0});
    f.Target = target->transform();
    Idle();
    ExpectNear(me().position(), {0, 4, 4});
    world->Destroy(*target);
    Idle(3);
    EXPECT_EQ(errors.size(), 2u);  // gone again: one more message, not one a frame
}

}  // namespace
}  // namespace pr::testing
