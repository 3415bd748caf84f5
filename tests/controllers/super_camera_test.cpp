// SuperCamera: zoom steps within the limits (a step that would cross one is dropped), the double
// click and its expiry, orbit and pan (and the hand-over between them), the reset key, the
// cursor, and start-up without a pivot.

#include "controllers/super_camera.h"

#include "controller_world.h"
#include "platform/components/colliders.h"
#include "platform/services/physics/physics.h"

namespace pr::testing {
namespace {

using namespace pr::controllers;

constexpr int kLeft = SuperCamera::kOrbitButton;
constexpr int kMiddle = SuperCamera::kPanButton;

class SuperCameraTest : public ControllerWorld {
  protected:
    // The pivot at the origin; the main camera, carrying the component, 10 units in front of it
    // looking at it along +z.
    SuperCamera& Rig(Vector3 camAt = {0, 0, -10}) {
        pivot = &Object("pivot");
        cam = &Object("cam", camAt);
        AddCamera(*cam);
        cam->SetActive(false);
        SuperCamera& s = cam->AddComponent<SuperCamera>();
        s.pivot = *pivot;
        cam->SetActive(true);
        Idle();  // start-up
        return s;
    }
    void Wheel(float s) {
        world->input().AddScroll(s);
        Idle();
    }
    void Buttons(Vector2 at, bool left, bool middle) {
        world->input().SetPointer(at);
        world->input().SetButton(kLeft, left);
        world->input().SetButton(kMiddle, middle);
        world->Step(kDt);
    }
    void Click(Vector2 at) {
        Press(at);
        Release(at);
    }
    Transform& t() { return cam->transform(); }
    GameObject* pivot = nullptr;
    GameObject* cam = nullptr;
};

TEST_F(SuperCameraTest, AWheelStepMovesTowardsThePivotUnlessItWouldCrossALimit) {
    struct Case {
        const char* what;
        float distance;  // from the pivot before the step
        float wheel;
        float after;
    };
    const Case cases[] = {
        {"0.1 moves 0.05 nearer", 10, 0.1f, 9.95f},
        {"-0.1 moves 0.05 away", 10, -0.1f, 10.05f},
        {"landing exactly on the near limit is allowed", 2.05f, 0.1f, 2.0f},
        {"a step past the near limit is dropped, not clamped", 2.04f, 0.1f, 2.04f},
        {"a step past the far limit is dropped", 19.98f, -0.1f, 19.98f},
        {"a step through the pivot to its far side counts when in range", 10, 30, 5},
        {"a step far through the pivot is dropped", 10, 100, 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        Rig({0, 0, -k.distance});
        Wheel(k.wheel);
        EXPECT_NEAR(Vector3::Distance(t().position(), {}), k.after, 1e-4f);
        EXPECT_NEAR(t().position().x, 0, 1e-6f);
        TearDown();
    }
}

TEST_F(SuperCameraTest, ADoubleClickSetsThePivotOnAColliderOrResetsItOnNothing) {
    SuperCamera& s = Rig();
    GameObject& box = Object("box", {0, 0, 0});
    box.AddComponent<BoxCollider>().SetSize({2, 2, 2});
    Click({400, 300});
    EXPECT_TRUE(s.firstClickPending());
    Click({400, 300});
    EXPECT_FALSE(s.firstClickPending());
    ExpectNear(s.pivotPosition(), {0, 0, -1}, 1e-4f);
    ASSERT_FALSE(infos.empty());
    EXPECT_EQ(infos.back(), "(0.00, 0.00, -1.00)");
    ExpectNear(t().position(), {0, 0, -10}, 0);  // the camera stays where it is

    pivot->transform().SetPosition({3, 0, 0});
    Click({10, 590});  // the corner: nothing there
    Click({10, 590});
    ExpectNear(s.pivotPosition(), {3, 0, 0}, 0);
    EXPECT_EQ(infos.back(), "reset Pivot");
}

TEST_F(SuperCameraTest, APendingFirstClickExpiresAfterTheDelayButTheFirstLateFrameCounts) {
    SuperCamera& s = Rig();
    // 0.21 s: 13 frames after the first press the wait is first past the delay; the press of
    // that frame is tested before the expiry, so it still makes a double click.
    s.delayDoubleClic = 0.21f;
    struct Case {
        const char* what;
        int framesBetween;  // from the first press to the second
        bool doubleClick;
    };
    for (const Case& k :
         {Case{"quick", 3, true}, Case{"first frame past the delay", 13, true},
          Case{"one frame later", 14, false}, Case{"half a second apart", 30, false}}) {
        SCOPED_TRACE(k.what);
        infos.clear();
        Idle(60);
        ASSERT_FALSE(s.firstClickPending());
        Press({10, 590});
        Release({10, 590});
        Idle(k.framesBetween - 2);
        Press({10, 590});
        Release({10, 590});
        const bool reset = !infos.empty() && infos.back() == "reset Pivot";
        EXPECT_EQ(reset, k.doubleClick);
        EXPECT_EQ(s.firstClickPending(), !k.doubleClick);  // a late second press starts anew
    }
}

TEST_F(SuperCameraTest, OrbitTurnsAboutThePivotAndPanSlidesAlongTheCamerasOwnAxes) {
    Rig();
    Press({400, 300}, kLeft);
    Move({500, 300}, kLeft);  // 100 pixels: 10 degrees about the vertical through the pivot
    const Vector3 expected = Rotation::AngleAxis(10, {0, 1, 0}) * Vector3{0, 0, -10};
    ExpectNear(t().position(), expected, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(t().position(), {}), 10, 1e-4f);
    Release({500, 300}, kLeft);

    const Vector3 before = t().position();
    const Vector3 right = t().right(), up = t().up();
    Press({400, 300}, kMiddle);
    Move({450, 320}, kMiddle);  // pan: the scene follows the pointer, the camera goes the other way
    ExpectNear(t().position(), before - right * (10 * 50 / 100.0f) - up * (10 * 20 / 100.0f),
               1e-4f);
}

TEST_F(SuperCameraTest, BothButtonsPanAndReleasingTheMiddleOneOrbitsFromTheLastPanPointer) {
    Rig();
    Buttons({400, 300}, true, true);
    Buttons({420, 300}, true, true);  // pan wins
    ExpectNear(t().position(), {-2, 0, -10}, 1e-4f);
    Buttons({420, 300}, true, false);  // orbit from 420: no jump
    ExpectNear(t().position(), {-2, 0, -10}, 1e-4f);
    Buttons({520, 300}, true, false);
    ExpectNear(t().position(), Rotation::AngleAxis(10, {0, 1, 0}) * Vector3{-2, 0, -10}, 1e-4f);
}

TEST_F(SuperCameraTest, TheResetKeyRestoresThePoseExactlyAndKeepsAChangedPivot) {
    pivot = &Object("pivot");
    cam = &Object("cam", {1, 2, -9});
    cam->transform().LookAt({0, 0, 0});
    const Vector3 pos = cam->transform().position();
    const Rotation rot = cam->transform().rotation();
    AddCamera(*cam);
    SuperCamera& fresh = cam->AddComponent<SuperCamera>();
    fresh.pivot = *pivot;
    Idle();  // start-up takes the pose
    GameObject& box = Object("box", {0, 0, 0});
    box.AddComponent<SphereCollider>().SetRadius(1);
    Press({400, 300});
    for (int i = 1; i <= 5; ++i) Move({400.0f + 20 * i, 300.0f + 7 * i});
    Release({500, 335});
    Press({400, 300}, kMiddle);
    Move({430, 280}, kMiddle);
    Release({430, 280}, kMiddle);
    Wheel(0.3f);
    Idle(30);
    const Vector3 aim = Camera::main()->WorldToScreenPoint({0, 0, 0});
    Click({aim.x, aim.y});
    Click({aim.x, aim.y});
    const Vector3 changedPivot = fresh.pivotPosition();
    EXPECT_LT(Vector3::Distance(changedPivot, {}), 1.001f);
    EXPECT_GT(Vector3::Distance(pos, t().position()), 0.5f);
    world->input().SetKey(Key::Space, true);
    Idle();
    world->input().SetKey(Key::Space, false);
    EXPECT_EQ(t().position(), pos);
    EXPECT_EQ(t().rotation(), rot);
    EXPECT_EQ(fresh.pivotPosition(), changedPivot);
}

TEST_F(SuperCameraTest, TheCursorHidesWhileDraggingAndComesBackAfter) {
    Rig();
    Press({400, 300});
    EXPECT_FALSE(world->input().cursorVisible());
    Release({400, 300});
    EXPECT_TRUE(world->input().cursorVisible());
    Press({400, 300}, kMiddle);
    EXPECT_FALSE(world->input().cursorVisible());
}

TEST_F(SuperCameraTest, WithoutAPivotItSaysSoOnceAndStaysInert) {
    cam = &Object("cam", {0, 0, -10});
    AddCamera(*cam);
    cam->AddComponent<SuperCamera>();
    Idle();
    Wheel(0.1f);
    Press({400, 300});
    Move({500, 300});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "SuperCamera on cam: no pivot");
    ExpectNear(t().position(), {0, 0, -10}, 0);
}

}  // namespace
}  // namespace pr::testing
