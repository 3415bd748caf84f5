// The frame loop's cost per frame of the game scene: waiting for the start click, and with the
// brush phase running under a held pointer; the level controller switched off gives its share,
// and the same frame with a trace being written gives the trace's (a held, still pointer writes
// no line, so the frame must make no heap allocation either).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "alloc_counter.h"
#include "app/game_stack.h"
#include "app/trace/trace_writer.h"
#include "game/level_series.h"
#include "game/main_manager.h"
#include "platform/scene/scene_library.h"
#include "platform/world/world.h"

using namespace pr;
using namespace pr::game;

namespace {

constexpr float kDt = 1.0f / 60;

class GameScene {
  public:
    GameScene() {
        const std::filesystem::path scenes = app::AssetsRoot() / "scenes";
        WorldSettings s;
        s.consoleLog = false;
        s.dataDirectory = "/tmp/pipe-restore-game-bench";
        world_ = std::make_unique<World>(s);
        app::RegisterGameStack(world_->types());
        library_ = std::make_unique<SceneLibrary>(
            SceneLoadSettings{scenes, app::AssetsRoot(), &world_->types()});
        library_->SetIncludeRedirect(LevelSeries::RedirectInclude);
        if (!library_->LoadBuildList(scenes / "build.json")) std::abort();
        world_->input().SetScreenSize(540, 960);
        library_->Install(*world_);
        world_->LoadScene(1);
        for (int i = 0; i < 60; ++i) world_->Step(kDt);  // start-up and the start button's slide
    }
    World& world() { return *world_; }
    MainManager& level() { return *world_->FindFirst<MainManager>(); }

  private:
    std::unique_ptr<SceneLibrary> library_;
    std::unique_ptr<World> world_;
};

void Measure(benchmark::State& state, World& world) {
    for (int i = 0; i < 120; ++i) world.Step(kDt);  // settle
    const long before = g_allocations;
    for (auto _ : state) world.Step(kDt);
    ReportAllocationsPerFrame(state, before);
}

// A level's start: the game scene parsed, built and through its first frame (the creation
// hooks, the level's object put in), as NEXT does it.
void BM_GameSceneLoad(benchmark::State& state) {
    GameScene scene;
    World& world = scene.world();
    for (auto _ : state) {
        world.LoadScene(1);
        world.Step(kDt);
    }
}
BENCHMARK(BM_GameSceneLoad)->Unit(benchmark::kMillisecond);

// Waiting for the start click: the controller's five handlers all return at once.
void BM_GameSceneWaitingFrame(benchmark::State& state) {
    GameScene scene;
    scene.level().SetEnabled(state.range(0) != 0);
    Measure(state, scene.world());
}
BENCHMARK(BM_GameSceneWaitingFrame)->Arg(1)->Arg(0)->ArgName("level");

// Brush stripping with the pointer held still: the handler reads the pointer and sets the
// brush's speed every frame; the stroke clip plays at speed 0.
void BM_GameSceneStrokingFrame(benchmark::State& state) {
    GameScene scene;
    World& world = scene.world();
    scene.level().OnAnimationStripSwipInComplete();
    world.input().SetPointer({270, 300});
    world.input().SetButton(0, true);
    scene.level().SetEnabled(state.range(0) != 0);
    Measure(state, world);
}
BENCHMARK(BM_GameSceneStrokingFrame)->Arg(1)->Arg(0)->ArgName("level");

void BM_GameSceneTracedStrokingFrame(benchmark::State& state) {
    GameScene scene;
    World& world = scene.world();
    app::TraceWriter trace;
    std::string error;
    if (state.range(0) != 0 && !trace.Open(world, "/dev/null", error)) std::abort();
    scene.level().OnAnimationStripSwipInComplete();
    world.input().SetPointer({270, 300});
    world.input().SetButton(0, true);
    Measure(state, world);
}
BENCHMARK(BM_GameSceneTracedStrokingFrame)->Arg(1)->Arg(0)->ArgName("trace");

}  // namespace

BENCHMARK_MAIN();
