#pragma once
// A world stepped at a fixed frame time, with helpers to build tween targets.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "fixtures/test_world.h"
#include "platform/core/log.h"
#include "platform/world/game_object.h"
#include "platform/world/world.h"
#include "tween/register_types.h"

namespace tween_test {

class TweenWorld : public ::testing::Test {
  protected:
    void SetUp() override { MakeWorld(); }
    void TearDown() override {
        logs.reset();
        world.reset();
    }

    // A quiet world with the tween types, its errors captured; replaces any earlier one.
    void MakeWorld() {
        logs.reset();
        world.reset();
        world = std::make_unique<pr::World>(pr::testing::QuietWorldSettings("tween_test"));
        pr::RegisterTweenTypes(world->types());
        logs = std::make_unique<pr::LogCapture>(world->log());
    }

    // Scene 0 and 1 hold one object each, "a" or "b".
    void UseTwoScenes() {
        world->SetSceneBuilder(
            [](pr::World& w, int index) -> pr::Result<void> {
                w.CreateObject(index == 0 ? "a" : "b");
                return {};
            },
            2);
    }

    // One frame first, so that a call made now sees this frame time as its time step.
    void Begin(float frameTime) {
        dt = frameTime;
        world->Step(dt);
    }
    void Frame() { world->Step(dt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    pr::GameObject& Make(const std::string& name = "target") { return world->CreateObject(name); }

    size_t Errors() const { return logs->Count(pr::LogLevel::Error); }

    std::unique_ptr<pr::World> world;
    std::unique_ptr<pr::LogCapture> logs;
    float dt = 0.25f;
};

inline float AngleBetween(pr::Rotation a, pr::Rotation b) {
    return pr::Rotation::Angle(a, b);
}

// True when the two rotations describe the same orientation.
inline bool SameOrientation(pr::Rotation a, pr::Rotation b, float degrees = 0.01f) {
    return AngleBetween(a, b) < degrees;
}

}  // namespace tween_test

#define EXPECT_VEC3_NEAR(v, ex, ey, ez)       \
    do {                                      \
        const pr::Vector3 v_ = (v);           \
        EXPECT_NEAR(v_.x, (ex), 1e-4f) << #v; \
        EXPECT_NEAR(v_.y, (ey), 1e-4f) << #v; \
        EXPECT_NEAR(v_.z, (ez), 1e-4f) << #v; \
    } while (0)
