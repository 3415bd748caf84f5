#pragma once
// The game scene on the headless backend at a chosen screen size, driven by play-script text
// (the `auto` phases included), for tests that look at the level between commands.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/backend/frame_driver.h"
#include "app/play/play_runner.h"
#include "app/play/play_script.h"
#include "game/level_fixture.h"
#include "platform/backend/headless.h"

namespace pr::game::testing {

class LevelRunner : public LevelWorld {
  protected:
    // A fresh level on a screen of that many points.
    void Start(int width, int height) {
        SetUp();
        BackendOptions options;
        options.width = width;
        options.height = height;
        options.fixedDeltaTime = kDt;
        ASSERT_TRUE(frames.Init(*world, options));
        Load(1);
        runner = std::make_unique<app::PlayRunner>(*world, frames, kDt, "level");
    }
    // Runs play-script lines; every one must pass.
    void Play(const std::string& text) {
        const Result<app::PlayScript> script = app::ParsePlayScript(text, "level");
        ASSERT_TRUE(script) << script.error();
        ASSERT_EQ(runner->Run(*script), 0) << text;
    }
    GameObject& Object(const std::string& name) {
        GameObject* o = app::FindScriptObject(*world, name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }

    HeadlessBackend backend;
    app::FrameDriver frames{backend};
    std::unique_ptr<app::PlayRunner> runner;
};

}  // namespace pr::game::testing
