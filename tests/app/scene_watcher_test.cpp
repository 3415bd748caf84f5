// Live reload of a scene while the game runs headless: an edited value shows on a later frame,
// an edit to an included file too; a broken file keeps the old scene with one error until the
// next good save; the camera stays where the game put it unless the edit moves it.

#include "app/scene_watcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/scene_library.h"
#include "platform/world/world.h"
#include "test_dirs.h"

namespace pr::app {
namespace {

namespace fs = std::filesystem;

class SceneWatcherTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override {
#if defined(__EMSCRIPTEN__)
        // Its file clock cannot hold the times node reports (last_write_time overflows); the
        // browser build does not watch files.
        GTEST_SKIP() << "no file times in the WebAssembly build";
#endif
        dir = pr::testing::TestDataDirectory("scene_watcher");
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteMain(1, 0);
        Write("part.json",
              R"({"objects": [{"name": "Lamp", "transform": {"position": [5, 0, 0]}}]})");
        WorldSettings s;
        s.consoleLog = false;
        s.dataDirectory = dir / "data";
        world = std::make_unique<World>(s);
        world->MakeCurrent();
        library = std::make_unique<SceneLibrary>(SceneLoadSettings{dir, dir, &world->types()});
        logs = std::make_unique<LogCapture>(world->log());
        auto scene = library->loader().ParseFile(dir / "main.json");
        ASSERT_TRUE(scene) << scene.error();
        library->StartWith(*scene);
        library->Install(*world);
        watcher = std::make_unique<SceneWatcher>(*library);
        watcher->Install(*world);
        world->LoadScene(0);
        Frames(1);
    }

    // Writes a file and moves its time on, so that the change shows whatever the clock's grain.
    void Write(const std::string& name, const std::string& text) {
        const fs::path file = dir / name;
        std::error_code ec;
        const auto before = fs::last_write_time(file, ec);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        if (!ec) fs::last_write_time(file, before + std::chrono::seconds(2));
    }
    void WriteMain(float boxX, float cameraZ) {
        Write("main.json", R"({"objects": [
            {"name": "Rig", "children": [
                {"name": "Cam", "transform": {"position": [0, 1, )" +
                               std::to_string(cameraZ) + R"(]},
                 "components": [{"type": "Camera", "fields": {"isMain": true}}]}]},
            {"name": "Box", "transform": {"position": [)" +
                               std::to_string(boxX) + R"(, 0, 0]}},
            {"include": "part.json"}]})");
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            watcher->Poll(*world);
            world->Step(kDt);
        }
    }
    float X(const char* name) {
        GameObject* o = world->Find(name);
        return o ? o->transform().position().x : -1000;
    }

    fs::path dir;
    std::unique_ptr<SceneLibrary> library;
    std::unique_ptr<World> world;
    std::unique_ptr<LogCapture> logs;
    std::unique_ptr<SceneWatcher> watcher;
};

TEST_F(SceneWatcherTest, AnEditShowsOnALaterFrameAndABrokenFileKeepsTheOldScene) {
    EXPECT_EQ(X("Box"), 1);
    WriteMain(2, 0);
    Frames(2);
    EXPECT_EQ(X("Box"), 1);  // the files are looked at once a second
    Frames(62);
    EXPECT_EQ(X("Box"), 2);
    EXPECT_TRUE(logs->Contains("Scene reloaded: main.json", LogLevel::Info));

    Write("main.json", R"({"objects": [{"name": "Box", "transform": {"position": "far"}}]})");
    Frames(130);  // two more looks: the fault is reported once, not every second
    EXPECT_EQ(X("Box"), 2);
    EXPECT_EQ(logs->Count(LogLevel::Error), 1u);
    EXPECT_NE(logs->entries().back().text.find("main.json: /objects/0/transform/position"),
              std::string::npos)
        << logs->entries().back().text;

    WriteMain(3, 0);
    Frames(62);
    EXPECT_EQ(X("Box"), 3);
}

// Reading a pipe would wait for a writer that never comes, and the frames with it.
TEST_F(SceneWatcherTest, AFileSwappedForANamedPipeIsRefusedOnceAndTheSceneStays) {
    fs::remove(dir / "main.json");
    ASSERT_EQ(::mkfifo((dir / "main.json").c_str(), 0600), 0);
    Frames(130);
    EXPECT_EQ(X("Box"), 1);
    EXPECT_EQ(logs->Count(LogLevel::Error), 1u);
    EXPECT_TRUE(logs->Contains("main.json: not a regular file", LogLevel::Error));
    fs::remove(dir / "main.json");
    WriteMain(4, 0);
    Frames(62);
    EXPECT_EQ(X("Box"), 4);
}

TEST_F(SceneWatcherTest, AnEditToAnIncludedFileReloadsTheScene) {
    EXPECT_EQ(X("Lamp"), 5);
    Write("part.json", R"({"objects": [{"name": "Lamp", "transform": {"position": [6, 0, 0]}}]})");
    Frames(62);
    EXPECT_EQ(X("Lamp"), 6);
    EXPECT_EQ(logs->Count(LogLevel::Error), 0u);
}

TEST_F(SceneWatcherTest, TheCameraStaysWhereItIsUnlessTheEditMovesIt) {
    world->Find("Rig")->transform().SetLocalPosition({4, 0, 0});
    world->Find("Rig/Cam")->transform().SetLocalPosition({0, 2, -7});
    WriteMain(2, 0);  // the box moves, the camera's lines stay as they were
    Frames(62);
    ASSERT_EQ(X("Box"), 2);
    EXPECT_EQ(world->Find("Rig")->transform().localPosition(), (Vector3{4, 0, 0}));
    EXPECT_EQ(world->Find("Rig/Cam")->transform().localPosition(), (Vector3{0, 2, -7}));

    WriteMain(2, -9);  // now the edit moves the camera itself: that holds; the rig stays
    Frames(62);
    EXPECT_EQ(world->Find("Rig/Cam")->transform().localPosition(), (Vector3{0, 1, -9}));
    EXPECT_EQ(world->Find("Rig")->transform().localPosition(), (Vector3{4, 0, 0}));
}

}  // namespace
}  // namespace pr::app
