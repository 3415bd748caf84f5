// CamMoveRTS: the ground stays under the finger, the LimitCam clamp, a missed press keeping the
// old anchor, a hole in the ground, and the faults that leave it inert with one message.

#include "controllers/cam_move_rts.h"

#include "controller_world.h"
#include "platform/components/colliders.h"
#include "platform/services/physics/physics.h"

namespace pr::testing {
namespace {

using namespace pr::controllers;

constexpr int kGround = 8;

class CamMoveRTSTest : public ControllerWorld {
  protected:
    void SetUp() override {
        ControllerWorld::SetUp();
        world->physics().layers().SetName(kGround, "Ground");
    }
    // A 40 x 40 ground at y = 0; with a hole, only the strip x > 1 and the rest at x < -1.
    void Ground(bool hole = false) {
        auto strip = [&](const char* name, float x, float width) {
            GameObject& g = Object(name, {x, 0, 0});
            g.SetLayer(kGround);
            g.AddComponent<PlaneCollider>().SetSize({width, 40});
        };
        if (!hole) return strip("ground", 0, 40);
        strip("left", -10.5f, 19);
        strip("right", 10.5f, 19);
    }
    // Ten units up, looking straight down: screen right is +x, screen up is +z.
    CamMoveRTS& Rig(Vector2 limit = {100, 100}, Vector3 at = {0, 10, 0}) {
        GameObject& o = Object("cam", at, {90, 0, 0});
        AddCamera(o);
        CamMoveRTS& c = o.AddComponent<CamMoveRTS>();
        c.LimitCam = limit;
        return c;
    }
    // The ground point under a screen point.
    Vector3 Under(Vector2 screen) {
        RaycastHit hit;
        const Ray r = Camera::main()->ScreenPointToRay(screen);
        EXPECT_TRUE(world->physics().Raycast(r, hit)) << "nothing under the pointer";
        return hit.point;
    }
    Vector3 CamPos() { return world->Find("cam")->transform().position(); }
};

TEST_F(CamMoveRTSTest, TheGroundPointFirstTouchedStaysUnderTheFinger) {
    Ground();
    CamMoveRTS& c = Rig();
    Press({400, 300});
    const Vector3 anchor = c.initialHit();
    ExpectNear(anchor, {0, 0, 0});
    for (int i = 1; i <= 10; ++i) Move({400.0f + 15 * i, 300.0f - 8 * i});
    ExpectNear(Under({550, 220}), anchor);
    EXPECT_NEAR(CamPos().y, 10, 1e-5f);
    EXPECT_LT(CamPos().x, -1);  // dragged right: the camera went left
    EXPECT_GT(CamPos().z, 0.5f);
    const Vector3 still = CamPos();
    for (int i = 0; i < 5; ++i) Move({550, 220});
    ExpectNear(CamPos(), still, 1e-4f);
    ExpectNear(c.directionHit(), {0, 0, 0}, 1e-4f);
}

TEST_F(CamMoveRTSTest, TheLimitBoxIsCentredOnTheWorldOriginWhateverTheOrigin) {
    struct Case {
        const char* what;
        Vector2 limit;
        Vector3 origin;
        Vector2 dragTo;  // from the screen centre
        Vector3 expected;
    };
    const Case cases[] = {
        {"no area forces x and z to 0", {0, 0}, {}, {420, 310}, {0, 10, 0}},
        {"clamped at -10 on x and -5 on z", {20, 10}, {7, 0, 7}, {800, 600}, {-10, 10, -5}},
        {"clamped at +10 on x and +5 on z", {20, 10}, {-7, 0, 3}, {0, 0}, {10, 10, 5}},
        {"inside the box nothing clamps", {20, 10}, {}, {440, 300}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        Ground();
        CamMoveRTS& c = Rig(k.limit, {0, 10, 0});
        c.origin = k.origin;
        for (int stroke = 0; stroke < 3; ++stroke) {  // three strokes: far past any limit
            Press({400, 300});
            for (int i = 1; i <= 20; ++i)
                Move(Vector2{400, 300} + (k.dragTo - Vector2{400, 300}) * (i / 20.0f));
            Release(k.dragTo);
            if (k.expected == Vector3{}) break;
        }
        if (k.expected == Vector3{}) {
            EXPECT_GT(std::fabs(CamPos().x), 0.1f);
            EXPECT_LT(std::fabs(CamPos().x), 10);
        } else {
            ExpectNear(CamPos(), k.expected, 1e-4f);
        }
        TearDown();
    }
}

TEST_F(CamMoveRTSTest, AMissedPressKeepsTheOldAnchor) {
    Ground(true);
    CamMoveRTS& c = Rig();
    // Over the hole (x in -1..1 under the screen centre) the press finds nothing.
    Press({400, 300});
    ExpectNear(c.initialHit(), {0, 0, 0});
    ExpectNear(CamPos(), {0, 10, 0});
    Release({400, 300});
    // A press on the right strip anchors there; the next one over the hole keeps it.
    Press({600, 300});
    const Vector3 anchor = c.initialHit();
    EXPECT_GT(anchor.x, 1);
    Release({600, 300});
    const Vector3 before = CamPos();
    Press({400, 300});
    ExpectNear(c.initialHit(), anchor);
    // Reaching ground again pans relative to that older point: it comes under the finger.
    Move({250, 300});
    ExpectNear(Under({250, 300}), anchor, 1e-3f);
    EXPECT_GT(CamPos().x, before.x);
}

TEST_F(CamMoveRTSTest, OverAHoleTheCameraStopsAndResumesOnGround) {
    Ground(true);
    Rig();
    // About 52 pixels a unit: 478 is x = 1.5 on the right strip, 440 and 380 are over the hole
    // (x in -1..1), 330 is on the left strip.
    Press({478, 300});
    const Vector3 anchor = Under({478, 300});
    EXPECT_GT(anchor.x, 1);
    for (float x : {440.0f, 380.0f}) {
        Move({x, 300});
        ExpectNear(CamPos(), {0, 10, 0});
    }
    Move({330, 300});
    EXPECT_GT(CamPos().x, 2);
    ExpectNear(Under({330, 300}), anchor, 1e-3f);
}

TEST_F(CamMoveRTSTest, CanMoveFalseIgnoresThePointerAndResumesWithTheStoredAnchor) {
    Ground();
    CamMoveRTS& c = Rig();
    Press({400, 300});
    c.CanMove = false;
    Move({500, 300});
    ExpectNear(CamPos(), {0, 10, 0});
    c.CanMove = true;
    Move({500, 300});
    ExpectNear(Under({500, 300}), {0, 0, 0});
}

TEST_F(CamMoveRTSTest, WithoutACameraOrAGroundLayerItSaysSoOnceAndStaysStill) {
    Ground();
    GameObject& bare = Object("bare", {0, 10, 0}, {90, 0, 0});
    bare.AddComponent<CamMoveRTS>();
    Press({400, 300});
    Move({600, 300});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "CamMoveRTS on bare: no Camera on the object");
    ExpectNear(bare.transform().position(), {0, 10, 0});

    world->physics().layers().Reset();
    GameObject& noLayer = Object("cam2", {0, 10, 0}, {90, 0, 0});
    AddCamera(noLayer);
    noLayer.AddComponent<CamMoveRTS>();
    Press({400, 300});
    Move({600, 300});
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1], "CamMoveRTS on cam2: the scene has no layer \"Ground\"");
    ExpectNear(noLayer.transform().position(), {0, 10, 0});
}

}  // namespace
}  // namespace pr::testing
