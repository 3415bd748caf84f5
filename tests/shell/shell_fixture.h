#pragma once
// A world for the shell's components, with its own preference file (the stand-ins start fresh
// with every world).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "fixtures/test_world.h"
#include "platform/core/log.h"
#include "platform/world/world.h"
#include "shell/haptics.h"
#include "shell/publisher_sdk.h"
#include "shell/register_types.h"

namespace pr::shell::testing {

class ShellWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        settings = pr::testing::QuietWorldSettings("shell_test");
        std::filesystem::remove_all(settings.dataDirectory);
        Reopen();
    }
    void TearDown() override {
        logs.reset();
        world.reset();
    }
    // A new run of the app on the same data directory.
    void Reopen() {
        logs.reset();
        world.reset();
        world = std::make_unique<World>(settings);
        RegisterShellTypes(world->types());
        logs = std::make_unique<LogCapture>(world->log());
    }
    void Frame() { world->Step(1.0f / 60); }

    WorldSettings settings;
    std::unique_ptr<World> world;
    std::unique_ptr<LogCapture> logs;
};

}  // namespace pr::shell::testing
