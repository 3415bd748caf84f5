// RunnerMovement: forward running along each direction and space, the four steering modes (the
// Delta threshold latch, the follow-finger dead zone), the release frame, the lateral clamp,
// and start-up without a CameraManager or without a camera.

#include "controllers/runner_movement.h"

#include "controller_world.h"
#include "util/managers.h"

namespace pr::testing {
namespace {

using namespace pr::controllers;

using Dir = RunnerMovement::Direction;
using Swipe = RunnerMovement::SwipeType;
using RSpace = RunnerMovement::Space;

class RunnerMovementTest : public ControllerWorld {
  protected:
    // A main camera 10 units behind and 5 above the origin looking along +z, and its manager.
    void Managers(bool withCamera = true) {
        GameObject& cam = Object("Main Camera", {0, 5, -10}, {20, 0, 0});
        if (withCamera) AddCamera(cam);
        Object("managers").AddComponent<CameraManager>();
    }
    RunnerMovement& Runner(Swipe swipe, Dir dir = Dir::Z, RSpace space = RSpace::Global,
                           Vector3 euler = {}) {
        GameObject& o = Object("runner", {}, euler);
        o.SetActive(false);  // fields first, then creation and start-up, as a scene does
        RunnerMovement& r = o.AddComponent<RunnerMovement>();
        r.swipeType = swipe;
        r.direction = dir;
        r.space = space;
        r.Speed = 6;
        r.SpeedSwipe = 4;
        o.SetActive(true);
        return r;
    }
    Transform& me() { return world->Find("runner")->transform(); }
    // Where the runner is after one frame, less where it was.
    Vector3 Step(Vector2 at, bool held) {
        const Vector3 before = me().position();
        Frame(at, held);
        return me().position() - before;
    }
};

TEST_F(RunnerMovementTest, EachDirectionAndSpaceGivesItsForwardAndLateralAxes) {
    struct Case {
        const char* what;
        Dir dir;
        RSpace space;
        Vector3 euler;
        Vector3 forward, lateral;
    };
    const Case cases[] = {
        {"X", Dir::X, RSpace::Global, {}, {1, 0, 0}, {0, 0, 1}},
        {"Y", Dir::Y, RSpace::Global, {}, {0, 1, 0}, {1, 0, 0}},
        {"Z", Dir::Z, RSpace::Global, {}, {0, 0, 1}, {1, 0, 0}},
        {"Xreverse", Dir::Xreverse, RSpace::Global, {}, {-1, 0, 0}, {0, 0, -1}},
        {"Yreverse", Dir::Yreverse, RSpace::Global, {}, {0, -1, 0}, {-1, 0, 0}},
        {"Zreverse runs to -z and steers to -x",
         Dir::Zreverse,
         RSpace::Global,
         {},
         {0, 0, -1},
         {-1, 0, 0}},
        {"Global ignores the object's turn",
         Dir::Z,
         RSpace::Global,
         {0, 90, 0},
         {0, 0, 1},
         {1, 0, 0}},
        {"Local Z on an object turned 90 about y",
         Dir::Z,
         RSpace::Local,
         {0, 90, 0},
         {1, 0, 0},
         {0, 0, -1}},
        {"Local Xreverse", Dir::Xreverse, RSpace::Local, {0, 90, 0}, {0, 0, 1}, {-1, 0, 0}},
        {"Local Y", Dir::Y, RSpace::Local, {90, 0, 0}, {0, 0, 1}, {1, 0, 0}},
        {"out of range", Dir(7), RSpace::Global, {}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        Managers();
        RunnerMovement& r = Runner(Swipe::DeltaConstant, k.dir, k.space, k.euler);
        Idle();  // start-up
        ExpectNear(r.forwardDirection(), k.forward, 1e-5f);
        ExpectNear(r.lateralDirection(), k.lateral, 1e-5f);
        // A drag to the right moves along the lateral axis; the object runs on meanwhile.
        Frame({400, 300}, true);
        Frame({500, 300}, true);
        const Vector3 d = Step({500, 300}, true);
        ExpectNear(d, (k.forward * 6 + k.lateral * 4) * kDt, 1e-4f);
        TearDown();
    }
}

TEST_F(RunnerMovementTest, LocalAxesAreTakenOnceAtStartUp) {
    Managers();
    Runner(Swipe::DeltaLinear, Dir::Z, RSpace::Local, {0, 90, 0});
    Idle();
    me().SetEulerAngles({0, 0, 0});  // turning later changes nothing
    ExpectNear(Step({0, 0}, false), Vector3{6, 0, 0} * kDt, 1e-5f);
}

TEST_F(RunnerMovementTest, DeltaLinearHoldsAQuarterScreenDragAsAQuarterOfTheSwipeSpeed) {
    Managers();
    RunnerMovement& r = Runner(Swipe::DeltaLinear);
    Idle();
    Frame({300, 300}, true);
    Frame({500, 300}, true);  // 200 of 800 pixels to the right
    ExpectNear(r.lateralMovement(), {0.25f, 0, 0}, 1e-6f);
    for (int i = 0; i < 3; ++i) ExpectNear(Step({500, 300}, true), Vector3{1, 0, 6} * kDt, 1e-5f);
    // The release frame already runs straight.
    ExpectNear(Step({500, 300}, false), Vector3{0, 0, 6} * kDt, 1e-5f);
    ExpectNear(r.lateralMovement(), {}, 0);
}

TEST_F(RunnerMovementTest, TheDeltaThresholdLatchesForTheRestOfTheTouch) {
    struct Case {
        Swipe swipe;
        float backAtPress;  // factor with the finger back on the press point, once latched
    };
    for (const Case& k : {Case{Swipe::DeltaLinear, 0}, Case{Swipe::DeltaConstant, 1}}) {
        SCOPED_TRACE(int(k.swipe));
        SetUp();
        Managers();
        RunnerMovement& r = Runner(k.swipe);
        r.minDistanceDetectSwipe = 50;
        Idle();
        Frame({400, 300}, true);
        Frame({440, 300}, true);  // 40 pixels: under the threshold
        ExpectNear(r.lateralMovement(), {}, 0);
        Frame({450, 300}, true);  // exactly 50: still not past it
        ExpectNear(r.lateralMovement(), {}, 0);
        Frame({460, 300}, true);
        EXPECT_GT(r.lateralMovement().x, 0);
        Frame({400, 300}, true);  // back at the press point, still latched
        ExpectNear(r.lateralMovement(), {k.backAtPress, 0, 0}, 1e-6f);
        Frame({360, 300}, true);
        EXPECT_LT(r.lateralMovement().x, 0);
        // Release clears the latch: a new touch needs the threshold again.
        Frame({360, 300}, false);
        Frame({400, 300}, true);
        Frame({430, 300}, true);
        ExpectNear(r.lateralMovement(), {}, 0);
        TearDown();
    }
}

TEST_F(RunnerMovementTest, FollowFingerChasesThePointUnderTheFingerOutsideTheDeadZone) {
    struct Case {
        Swipe swipe;
        float minSpeed;
        float fingerX;   // world x of the finger at the runner's depth
        float expected;  // lateral factor
    };
    const Case cases[] = {
        {Swipe::FollowFingerLinear, 0, 0.05f, 0},   // inside the 0.1 dead zone
        {Swipe::FollowFingerLinear, 0, -0.09f, 0},  // just inside its edge
        {Swipe::FollowFingerLinear, 0, 1.5f, 1.5f}, {Swipe::FollowFingerLinear, 0, -0.5f, -0.5f},
        {Swipe::FollowFingerLinear, 1, 0.5f, 1},  // raised to the minimum
        {Swipe::FollowFingerLinear, 1, -2, -2},   // above it: as is
        {Swipe::FollowFingerConstant, 0, 0.05f, 0}, {Swipe::FollowFingerConstant, 0, 0.3f, 1},
        {Swipe::FollowFingerConstant, 0, -3, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(int(k.swipe)) + " at " + std::to_string(k.fingerX));
        SetUp();
        Managers();
        RunnerMovement& r = Runner(k.swipe);
        r.minSpeedFollowFinger = k.minSpeed;
        Idle();
        Camera* cam = Camera::main();
        // The runner's depth ahead of the camera along the running direction.
        const float depth = me().position().z - cam->transform().position().z;
        const Vector3 screen = cam->WorldToScreenPoint(cam->ScreenToWorldPoint({400, 300, depth}) +
                                                       Vector3{k.fingerX, 0, 0});
        Frame({screen.x, screen.y}, true);
        ExpectNear(r.lateralMovement(), {k.expected, 0, 0}, 2e-3f);
        TearDown();
    }
}

TEST_F(RunnerMovementTest, TheLateralClampHoldsOnlyTheSteeringAxis) {
    Managers();
    RunnerMovement& r = Runner(Swipe::DeltaConstant);
    r.ClampSide = true;
    r.ClampMinSide = -2;
    r.ClampMaxSide = 2;
    r.SpeedSwipe = 60;
    me().SetPosition({0, 3, 0});
    Idle();
    Frame({400, 300}, true);
    for (int i = 0; i < 30; ++i) Frame({700, 300}, true);
    EXPECT_FLOAT_EQ(me().position().x, 2);
    EXPECT_FLOAT_EQ(me().position().y, 3);
    EXPECT_GT(me().position().z, 2);
    for (int i = 0; i < 30; ++i) Frame({100, 300}, true);
    EXPECT_FLOAT_EQ(me().position().x, -2);
}

TEST_F(RunnerMovementTest, WithoutALiveCameraManagerItSaysSoAndNeverMoves) {
    GameObject& cam = Object("Main Camera");
    AddCamera(cam);
    // Registered, then gone with its object: the slot reads as empty.
    GameObject& managers = Object("managers");
    managers.AddComponent<CameraManager>();
    world->Destroy(managers);
    Idle();
    RunnerMovement& r = Runner(Swipe::DeltaLinear);
    Idle(3);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], "CameraManager is NULL");
    EXPECT_FALSE(r.CanMove);
    ExpectNear(me().position(), {}, 0);
}

TEST_F(RunnerMovementTest, FollowFingerWithoutACameraRunsStraightAfterOneMessage) {
    Managers(false);
    RunnerMovement& r = Runner(Swipe::FollowFingerLinear);
    Idle();
    Frame({100, 300}, true);
    Frame({700, 300}, true);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "RunnerMovement on runner: no main camera, the finger cannot steer");
    EXPECT_TRUE(r.CanMove);
    EXPECT_FLOAT_EQ(me().position().x, 0);
    EXPECT_GT(me().position().z, 0);
}

}  // namespace
}  // namespace pr::testing
