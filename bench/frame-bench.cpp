// The frame loop's own cost: empty hooks and waiting routines, per frame.

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/world/world.h"

using namespace pr;

namespace {

struct Idle : Component {
    float acc = 0;
    void OnUpdate() override { acc += Time::deltaTime(); }
};

Routine Ticker(float* sink) {
    for (;;) {
        *sink += 1;
        co_await NextFrame();
    }
}

WorldSettings Quiet() {
    WorldSettings s;
    s.consoleLog = false;
    s.dataDirectory = "/tmp/pipe-restore-bench";
    return s;
}

void BM_FrameWithComponents(benchmark::State& state) {
    World w(Quiet());
    w.types().Register<Idle>("Idle");
    for (int i = 0; i < state.range(0); ++i) w.CreateObject("o").AddComponent<Idle>();
    w.Step(1 / 60.0f);
    const long before = g_allocations;
    for (auto _ : state) w.Step(1 / 60.0f);
    ReportAllocationsPerFrame(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithComponents)->Arg(100)->Arg(1000)->Arg(10000);

void BM_FrameWithRoutines(benchmark::State& state) {
    World w(Quiet());
    w.types().Register<Idle>("Idle");
    auto& host = w.CreateObject("host").AddComponent<Idle>();
    float sink = 0;
    for (int i = 0; i < state.range(0); ++i) host.StartRoutine(Ticker(&sink));
    w.Step(1 / 60.0f);
    const long before = g_allocations;
    for (auto _ : state) w.Step(1 / 60.0f);
    ReportAllocationsPerFrame(state, before);
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRoutines)->Arg(1000)->Arg(100000);
}  // namespace

BENCHMARK_MAIN();
