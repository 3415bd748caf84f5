#pragma once
// The game in an offscreen window of the window backend, driven by play-script text, for tests
// that look at the pixels a level draws. Only where the window backend is built, and not in the
// web build, whose tests run under node without a window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/backend/frame_driver.h"
#include "app/game_stack.h"
#include "app/play/play_runner.h"
#include "app/play/play_script.h"
#include "game/level_fixture.h"
#include "platform/services/graphics/art_registry.h"
#include "platform/services/graphics/picture.h"

#if PR_HAS_SDL_GL && !defined(__EMSCRIPTEN__)
#include "platform/backend/sdl_gl_backend.h"

namespace pr::app {

// The game in an offscreen window of the window backend, driven by play-script text.
class GameWindow : public game::testing::LevelWorld {
  protected:
    void TearDown() override {
        runner.reset();
        backend.Shutdown();
        LevelWorld::TearDown();
    }
    void Open(int width, int height) {
        runner.reset();
        backend.Shutdown();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SetUp();
        BackendOptions options;
        options.width = width;
        options.height = height;
        options.fixedDeltaTime = kDt;
        options.audio = false;
        options.pace = false;
        options.assetsRoot = AssetsRoot();
        // The game's own pictures and textures (sprites' shapes, the rust), as the app has them.
        if (!artFilled) FillGameArt(art);
        artFilled = true;
        options.art = &art;
        ASSERT_TRUE(frames.Init(*world, options));
        Load(1);
        runner = std::make_unique<PlayRunner>(*world, frames, kDt, "window");
    }
    void Play(const std::string& text) {
        const Result<PlayScript> script = ParsePlayScript(text, "window");
        ASSERT_TRUE(script) << script.error();
        ASSERT_EQ(runner->Run(*script), 0) << text;
    }
    // Share of the last frame's pixels that differ from the other frame's by more than a little.
    double DifferingShare(const std::vector<unsigned char>& other) const {
        if (other.size() != pixels.size() || pixels.empty()) return 1;
        size_t off = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(int(pixels[i + c]) - int(other[i + c])) > 24) {
                    ++off;
                    break;
                }
        return double(off) / double(pixels.size() / 4);
    }
    void ReadFrame() {
        Picture frame;
        ASSERT_TRUE(backend.ReadFrame(frame));
        pixels = std::move(frame.rgba);
        width = frame.width;
        height = frame.height;
    }

    ArtRegistry art;
    bool artFilled = false;
    SdlGlBackend backend;
    FrameDriver frames{backend};
    std::unique_ptr<PlayRunner> runner;
    std::vector<unsigned char> pixels;  // of the last ReadFrame, rows from the bottom
    int width = 0, height = 0;
};

}  // namespace pr::app

#endif  // PR_HAS_SDL_GL && !defined(__EMSCRIPTEN__)
