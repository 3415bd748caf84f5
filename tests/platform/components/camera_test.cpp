// The camera's screen maths: the ray through a screen point, screen-to-world and back, with the
// field of view and the screen's aspect.

#include <gtest/gtest.h>

#include "fixtures/test_world.h"
#include "platform/components/renderers.h"
#include "platform/world/world.h"

using namespace pr;

namespace {
using pr::testing::ExpectVectorNear;
// Screen points are hundreds of units: a float keeps about 1e-4 of them.
constexpr float kTol = 1e-3f;
struct CameraTest : ::testing::Test {
    World world{pr::testing::QuietWorldSettings("camera_test")};
    Camera& cam = [this]() -> Camera& {
        world.input().SetScreenSize(800, 400);
        GameObject& o = world.CreateObject("cam");
        o.transform().SetPosition({1, 5, -3});
        o.transform().SetEulerAngles({40, 20, 0});
        Camera& c = o.AddComponent<Camera>();
        c.fieldOfView = 60;
        c.nearClip = 0.3f;
        return c;
    }();
};
}  // namespace

TEST_F(CameraTest, ScreenPointsRaysAndWorldPointsAgree) {
    const Vector3 screens[] = {{400, 200, 0}, {0, 0, 0}, {800, 400, 0}, {123.5f, 321.25f, 0}};
    for (Vector3 s : screens) {
        SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
        const Ray ray = cam.ScreenPointToRay(s);
        EXPECT_NEAR(ray.direction.Magnitude(), 1, 1e-5f);
        for (float depth : {0.3f, 2.0f, 17.0f}) {
            const Vector3 w = cam.ScreenToWorldPoint({s.x, s.y, depth});
            // On the ray, at the asked depth along the view axis, and back to the same pixel.
            const Vector3 fromOrigin = w - ray.origin;
            EXPECT_NEAR(Vector3::Cross(fromOrigin, ray.direction).Magnitude(), 0, 1e-3f);
            const Vector3 back = cam.WorldToScreenPoint(w);
            ExpectVectorNear(back, {s.x, s.y, depth}, kTol);
        }
    }
}

TEST_F(CameraTest, TheRayStartsOnTheNearPlaneAndTheCornersFollowFieldOfViewAndAspect) {
    cam.transform().SetPosition({0, 0, 0});
    cam.transform().SetRotation({});
    const Ray centre = cam.ScreenPointToRay({400, 200, 0});
    ExpectVectorNear(centre.origin, {0, 0, 0.3f}, kTol);
    ExpectVectorNear(centre.direction, {0, 0, 1}, kTol);
    // Top right: tan(30 deg) up, twice that to the right (aspect 2).
    const float t = std::tan(30.0f * 3.14159265f / 180);
    ExpectVectorNear(cam.ScreenToWorldPoint({800, 400, 1}), {2 * t, t, 1}, kTol);
    ExpectVectorNear(cam.ScreenToWorldPoint({0, 0, 10}), {-20 * t, -10 * t, 10}, kTol);
}

// A camera with a widest aspect sees as far to the sides on any wider screen, and less height.
TEST_F(CameraTest, BeyondItsWidestAspectTheViewKeepsItsWidthAndLosesHeight) {
    cam.transform().SetPosition({0, 0, 0});
    cam.transform().SetRotation({});
    const float t = std::tan(30.0f * 3.14159265f / 180);
    struct Case {
        float maxAspect;
        int width, height;
        Vector3 topRight;  // at depth 1
    } cases[] = {
        {0, 800, 400, {2 * t, t, 1}},      // no limit
        {2, 800, 400, {2 * t, t, 1}},      // at the limit
        {3, 500, 1000, {0.5f * t, t, 1}},  // narrower: as without
        {1, 800, 400, {t, 0.5f * t, 1}},   // twice as wide: half the height
        {1.5f, 1200, 400, {1.5f * t, 0.5f * t, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.maxAspect) + " " + std::to_string(c.width));
        cam.maxAspect = c.maxAspect;
        world.input().SetScreenSize(c.width, c.height);
        const Vector3 corner{float(c.width), float(c.height), 1};
        ExpectVectorNear(cam.ScreenToWorldPoint(corner), c.topRight, kTol);
        ExpectVectorNear(cam.WorldToScreenPoint(c.topRight), corner, kTol);
        const float aspect = float(c.width) / float(c.height);
        const float tanHalf = std::tan(cam.VerticalFieldOfView(aspect) * 3.14159265f / 360);
        EXPECT_NEAR(tanHalf, c.topRight.y, 1e-5f);
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraMarkedMainElseTheFirstEnabledOne) {
    const auto add = [&](const char* name) -> Camera& {
        return world.CreateObject(name).AddComponent<Camera>();
    };
    Camera& second = add("second");
    Camera& third = add("third");
    EXPECT_EQ(Camera::main(), &cam);  // none is marked: the first in creation order

    third.isMain = true;
    EXPECT_EQ(Camera::main(), &third);
    third.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &cam);
    cam.gameObject().SetActive(false);  // an inactive object's camera does not count
    EXPECT_EQ(Camera::main(), &second);

    // Re-enabled, a camera keeps its place in creation order.
    cam.gameObject().SetActive(true);
    second.isMain = true;
    third.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &second);
    world.Destroy(second.gameObject());
    world.Step(0.0f);
    EXPECT_EQ(Camera::main(), &third);
    third.isMain = false;
    EXPECT_EQ(Camera::main(), &cam);

    world.Destroy(cam);
    world.Destroy(third.gameObject());
    world.Step(0.0f);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(world.cameras().size(), 0u);
}
