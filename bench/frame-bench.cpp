// The frame loop's own cost: empty hooks and waiting routines, per frame.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/world.h"

using namespace pr;

// Counts heap allocations, so each benchmark can report how many a steady frame makes (zero).
// GCC sees malloc/free inside replaced operators as a mismatch; they are a matched pair here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static std::atomic<long> g_allocations{0};
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs_per_frame"] =
        double(g_allocations - before) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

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
    for (int i = 0; i < state.range(0); ++i) w.CreateObject("o").AddComponent<Idle>();
    w.Step(1 / 60.0f);
    const long before = g_allocations;
    for (auto _ : state) w.Step(1 / 60.0f);
    ReportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithComponents)->Arg(100)->Arg(1000)->Arg(10000);

void BM_FrameWithRoutines(benchmark::State& state) {
    World w(Quiet());
    auto& host = w.CreateObject("host").AddComponent<Idle>();
    float sink = 0;
    for (int i = 0; i < state.range(0); ++i) host.StartRoutine(Ticker(&sink));
    w.Step(1 / 60.0f);
    const long before = g_allocations;
    for (auto _ : state) w.Step(1 / 60.0f);
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRoutines)->Arg(1000)->Arg(100000);
}  // namespace

BENCHMARK_MAIN();
