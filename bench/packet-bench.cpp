// Taking the frame packet of the game scene from its world (culling, lights, order, the HUD's
// quads), per frame, and the heap allocations a steady frame makes doing it (none).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "alloc_counter.h"
#include "app/game_stack.h"
#include "platform/render/frame_builder.h"
#include "platform/scene/scene_library.h"
#include "platform/world/world.h"

using namespace pr;

namespace {

constexpr float kDt = 1.0f / 60;

void BM_GameScenePacket(benchmark::State& state) {
    const std::filesystem::path scenes = app::AssetsRoot() / "scenes";
    WorldSettings s;
    s.consoleLog = false;
    s.dataDirectory = "/tmp/pipe-restore-packet-bench";
    World world(s);
    app::RegisterGameStack(world.types());
    SceneLibrary library(SceneLoadSettings{scenes, app::AssetsRoot(), &world.types()});
    if (!library.LoadBuildList(scenes / "build.json")) std::abort();
    world.input().SetScreenSize(540, 960);
    library.Install(world);
    world.LoadScene(1);
    for (int i = 0; i < 180; ++i) world.Step(kDt);  // start-up and the start button's slide
    FrameBuilder builder;
    FramePacket packet;
    for (int i = 0; i < 3; ++i) builder.Build(world, 540, 960, 1, packet);  // storage grown
    const long before = g_allocations;
    for (auto _ : state) {
        builder.Build(world, 540, 960, 1, packet);
        benchmark::DoNotOptimize(packet.opaque.data());
    }
    ReportAllocationsPerFrame(state, before);
    state.counters["meshes"] = double(packet.meshes.size());
    state.counters["hud"] = double(packet.hud.size());
}
BENCHMARK(BM_GameScenePacket);

}  // namespace

BENCHMARK_MAIN();
