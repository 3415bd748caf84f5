// Per-frame cost of running tweens, ours beside the same float tweens stepped by tweeny, and the
// cost of starting one tween. The last lines compare the two per tween and per frame:
//   tween-ratio N=<n> ours_ns_per_tween=<a> tweeny_ns_per_tween=<b> ratio=<a/b>
// Build in release (-DCMAKE_BUILD_TYPE=Release) for figures worth quoting.

#include <benchmark/benchmark.h>

#include <cstdint>
// tweeny needs <cstdint> first.
#include <tweeny/tweeny.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/world.h"
#include "tween/plindo.h"
#include "tween/register_types.h"

namespace {

using PlindoUtilities::Plindo;

constexpr float kFrame = 1.0f / 60.0f;
// Long enough that no tween ends while it is measured.
constexpr float kLongDuration = 1e7f;

std::unique_ptr<pr::World> MakeWorld() {
    pr::WorldSettings s;
    s.consoleLog = false;
    s.dataDirectory = "/tmp/tween-bench";
    auto world = std::make_unique<pr::World>(s);
    pr::RegisterTweenTypes(world->types());
    world->Step(kFrame);
    return world;
}

void BM_OursInterp(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto world = MakeWorld();
    float sink = 0;
    for (int i = 0; i < n; ++i)
        Plindo::Interp([&sink](float v) { sink += v; }, 0, 10, kLongDuration);
    for (auto _ : state) world->Step(kFrame);
    benchmark::DoNotOptimize(sink);
    state.counters["tweens"] = n;
}

void BM_OursLocalPosition(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto world = MakeWorld();
    std::vector<pr::Transform*> targets;
    for (int i = 0; i < n; ++i) targets.push_back(&world->CreateObject("t").transform());
    for (pr::Transform* t : targets) Plindo::LocalPosition(*t, {10, 20, 30}, kLongDuration);
    for (auto _ : state) world->Step(kFrame);
    state.counters["tweens"] = n;
}

// Objects and tweens made in turn, so that routine frames lie between the objects in memory.
void BM_OursLocalPositionInterleaved(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto world = MakeWorld();
    for (int i = 0; i < n; ++i)
        Plindo::LocalPosition(world->CreateObject("t").transform(), {10, 20, 30}, kLongDuration);
    for (auto _ : state) world->Step(kFrame);
    state.counters["tweens"] = n;
}

void BM_TweenyFloat(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    float sink = 0;
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        tweens.push_back(tweeny::from(0.0f).to(10.0f).during(60000));
        // Each value goes to a callback, as with ours.
        tweens.back().onStep([&sink](float v) {
            sink += v;
            return false;
        });
    }
    int frames = 0;
    for (auto _ : state) {
        for (auto& t : tweens) t.step(1);  // 1 ms a frame: 60,000 frames before the end
        if (++frames == 50000) {
            state.PauseTiming();
            for (auto& t : tweens) t.seek(0);
            frames = 0;
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(sink);
    state.counters["tweens"] = n;
}

// tweeny without a callback: the value is read from step() directly.
void BM_TweenyFloatNoCallback(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    float sink = 0;
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) tweens.push_back(tweeny::from(0.0f).to(10.0f).during(60000));
    int frames = 0;
    for (auto _ : state) {
        for (auto& t : tweens) sink += t.step(1);
        if (++frames == 50000) {
            state.PauseTiming();
            for (auto& t : tweens) t.seek(0);
            frames = 0;
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(sink);
    state.counters["tweens"] = n;
}

// All tweens on one transform: what is left once the targets' cache misses are gone.
void BM_OursLocalPositionOneTarget(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto world = MakeWorld();
    pr::Transform& t = world->CreateObject("t").transform();
    for (int i = 0; i < n; ++i) Plindo::LocalPosition(t, {10, 20, 30}, kLongDuration);
    for (auto _ : state) world->Step(kFrame);
    state.counters["tweens"] = n;
}

// Starting one tween: operation, routine, first step. Running tweens are cleared now and then
// so that the measurement does not drift with their number.
template <class StartOne>
void StartCost(benchmark::State& state, StartOne start) {
    auto world = MakeWorld();
    pr::Transform& t = world->CreateObject("t").transform();
    int started = 0;
    for (auto _ : state) {
        start(t);
        if (++started == 10000) {
            state.PauseTiming();
            RoutineHost::StopAll();
            started = 0;
            state.ResumeTiming();
        }
    }
}

void BM_StartInterp(benchmark::State& state) {
    StartCost(state, [](pr::Transform&) { Plindo::Interp([](float) {}, 0, 10, kLongDuration); });
}

void BM_StartLocalPosition(benchmark::State& state) {
    StartCost(state, [](pr::Transform& t) {
        Plindo::LocalPosition(t, {1, 2, 3}, kLongDuration, 0, [] {});
    });
}

void BM_StartTweeny(benchmark::State& state) {
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(10000);
    for (auto _ : state) {
        tweens.push_back(tweeny::from(0.0f).to(10.0f).during(60000));
        tweens.back().step(16);
        if (tweens.size() == 10000) {
            state.PauseTiming();
            tweens.clear();
            state.ResumeTiming();
        }
    }
}

void PerFrame(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_OursInterp)->Apply(PerFrame);
BENCHMARK(BM_TweenyFloat)->Apply(PerFrame);
BENCHMARK(BM_TweenyFloatNoCallback)->Apply(PerFrame);
BENCHMARK(BM_OursLocalPosition)->Apply(PerFrame);
BENCHMARK(BM_OursLocalPositionInterleaved)->Apply(PerFrame);
BENCHMARK(BM_OursLocalPositionOneTarget)->Apply(PerFrame);
BENCHMARK(BM_StartInterp);
BENCHMARK(BM_StartLocalPosition);
BENCHMARK(BM_StartTweeny);

// Keeps the time per iteration, in nanoseconds, of every run by name.
class Collector : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> nsPerIteration;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                nsPerIteration[r.benchmark_name()] =
                    r.GetAdjustedRealTime() *
                    benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                    benchmark::GetTimeUnitMultiplier(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    for (int n : {1000, 10000, 100000}) {
        std::string arg = "/";
        arg += std::to_string(n);
        auto ours = collector.nsPerIteration.find("BM_OursInterp" + arg);
        auto theirs = collector.nsPerIteration.find("BM_TweenyFloat" + arg);
        if (ours == collector.nsPerIteration.end() || theirs == collector.nsPerIteration.end())
            continue;
        const double a = ours->second / n;
        const double b = theirs->second / n;
        std::printf("tween-ratio N=%d ours_ns_per_tween=%.2f tweeny_ns_per_tween=%.2f ratio=%.3f\n",
                    n, a, b, a / b);
    }
    benchmark::Shutdown();
    return 0;
}
