#pragma once
// The real game scene in a headless world, stepped at 60 frames a second, with a captured log
// and a door into the level controller's private operations.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "fixtures/game_stack.h"
#include "fixtures/test_world.h"
#include "game/level_series.h"
#include "game/main_manager.h"
#include "game/progress_bar.h"
#include "platform/scene/scene_library.h"
#include "platform/world/world.h"

namespace pr::game {

// Calls that the level makes on itself, for the cases a scene cannot reach.
struct MainManagerTestAccess {
    static void ValidCurrentStep(MainManager& m) { m.ValidCurrentStep(); }
    static void ToggleBrush(MainManager& m) { m.ToggleBrush(); }
    static void ShowTouchHandMoveDown(MainManager& m) { m.ShowTouchHandMoveDown(); }
    static void HideTouchHandMoveDown(MainManager& m) { m.HideTouchHandMoveDown(); }
    static void StartPainStrippingObject(MainManager& m) { m.StartPainStrippingObject(); }
    static void StartCuttingObject(MainManager& m) { m.StartCuttingObject(); }
    static void ToggleKnife(MainManager& m) { m.ToggleKnife(); }
    static void StartPullingObject(MainManager& m) { m.StartPullingObject(); }
    static void StartCleaningObject(MainManager& m) { m.StartCleaningObject(); }
    static bool Scrubbing(const MainManager& m) { return m.scrubLoop_.playing(); }
    static bool Cutting(const MainManager& m) { return m.bladeLoop_.playing(); }
};

namespace testing {

class LevelWorld : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60;

    // Safe to call again for a fresh level (table tests): the old capture goes before its world.
    void SetUp() override {
        logs.reset();
        world.reset();
        const std::filesystem::path scenes = pr::testing::AssetsRoot() / "scenes";
        WorldSettings s = pr::testing::QuietWorldSettings("level_test");
        std::filesystem::remove_all(s.dataDirectory);
        world = std::make_unique<World>(s);
        pr::testing::RegisterWholeGame(world->types());
        library = std::make_unique<SceneLibrary>(
            SceneLoadSettings{scenes, pr::testing::AssetsRoot(), &world->types()});
        library->SetIncludeRedirect(LevelSeries::RedirectInclude);
        const Result<void> listed = library->LoadBuildList(scenes / "build.json");
        ASSERT_TRUE(listed) << listed.error();
        world->input().SetScreenSize(540, 960);
        logs = std::make_unique<LogCapture>(world->log());
        library->Install(*world);
    }
    void TearDown() override {
        logs.reset();
        world.reset();
    }

    // Loads a scene by build index and runs its first frame (creation and start-up).
    void Load(int buildIndex) {
        world->LoadScene(buildIndex);
        Frame();
    }
    void Frame() { world->Step(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    MainManager& level() {
        MainManager* m = world->FindFirst<MainManager>();
        if (!m) throw std::runtime_error("no level controller");
        return *m;
    }
    GameObject& Get(const std::string& path) {
        GameObject* o = world->Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }

    std::unique_ptr<SceneLibrary> library;
    std::unique_ptr<World> world;
    std::unique_ptr<LogCapture> logs;
};

}  // namespace testing
}  // namespace pr::game
