/*
 * Builds a fresh World per test and drives it by hand, so time passes only when a helper steps it.
 * Pointer helpers set position and button first, then step once, so that frame already sees the
 * new input. Log entries flow through a sink into two lists the tests inspect. SetUp must run
 * before the other helpers.
 */
#pragma once
// A world for the controller tests: an 800 x 600 screen, captured errors and messages, the
// controllers' and managers' types registered, and the pointer driven frame by frame.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controllers/register_types.h"
#include "fixtures/test_world.h"
#include "platform/components/renderers.h"
#include "platform/core/log.h"
#include "platform/engine/register_types.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"
#include "util/register_types.h"

namespace pr::testing {

inline void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class ControllerWorld : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override {
        WorldSettings s = pr::testing::QuietWorldSettings("controllers");
        world = std::make_unique<World>(s);
        RegisterUtilTypes(world->types());
        controllers::RegisterControllerTypes(world->types());
        world->input().SetScreenSize(800, 600);
        // Everything below or beside Error, warnings included, lands in infos. The lists outlive
        // the world: a test that calls SetUp again keeps its earlier entries.
        world->log().AddSink([this](const LogEntry& e) {
            (e.level == LogLevel::Error ? errors : infos).push_back(e.text);
        });
    }
    // Resetting an empty pointer does nothing, so a test may call this itself before the framework
    // does.
    void TearDown() override { world.reset(); }

    GameObject& Object(const std::string& name, Vector3 at = {}, Vector3 euler = {}) {
        GameObject& o = world->CreateObject(name);
        o.transform().SetPosition(at);
        o.transform().SetEulerAngles(euler);
        return o;
    }
    Camera& AddCamera(GameObject& o) {
        Camera& c = o.AddComponent<Camera>();
        c.isMain = true;
        return c;
    }

    // One frame with the pointer at `at` and button `button` held or not.
    void Frame(Vector2 at, bool held, int button = 0) {
        world->input().SetPointer(at);
        world->input().SetButton(button, held);
        world->Step(kDt);
    }
    void Press(Vector2 at, int button = 0) { Frame(at, true, button); }
    // Same input as Press; it counts as a drag only because the button was already held the frame
    // before.
    void Move(Vector2 at, int button = 0) { Frame(at, true, button); }
    void Release(Vector2 at, int button = 0) { Frame(at, false, button); }
    // Leaves the input untouched, so a button held before stays held.
    void Idle(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step(kDt);
    }

    std::unique_ptr<World> world;
    std::vector<std::string> errors;
    std::vector<std::string> infos;
};

}  // namespace pr::testing
