// Per-frame cost of running tweens, ours beside the same float tweens stepped by tweeny and by a
// plain loop over a dense array of the same per-tween state (what memory and arithmetic allow),
// and the cost of starting one tween. The last lines compare them per tween:
//   tween-ratio N=<n> ours_ns_per_tween=<a> tweeny_ns_per_tween=<b> ratio=<a/b>
//   tween-limit N=<n> ours_ns=<a> limit_ns=<c> ratio=<a/c>
//   tween-limit-position N=<n> ours_ns=<a> limit_ns=<c> ratio=<a/c>   (LocalPosition)
//   tween-limit-position-among-others ...   (LocalPosition, each target between two others)
// Build in release (-DCMAKE_BUILD_TYPE=Release) for figures worth quoting.

#include <benchmark/benchmark.h>

#include <cstdint>
// tweeny needs <cstdint> first.
#include <tweeny/tweeny.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "platform/core/math/mathf.h"
#include "platform/world/game_object.h"
#include "platform/world/local_pose.h"
#include "platform/world/world.h"
#include "tween/plindo.h"
#include "tween/register_types.h"

namespace {

using PlindoUtilities::Plindo;

constexpr float kFrame = 1.0f / 60.0f;
// Long enough that no tween ends while it is measured.
constexpr float kLongDuration = 1e7f;

// The frame's length for the limit loops, read through a volatile so that the compiler cannot fold
// it into them. benchmark::DoNotOptimize(dt) on a local float is not safe here: GCC 12 drops the
// store before it and the loop reads whatever the stack held, a denormal, which made every step
// of the limit about four times slower.
float OpaqueFrame() {
    volatile float frame = kFrame;
    return frame;
}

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
    const long before = g_allocations;
    for (auto _ : state) world->Step(kFrame);
    ReportAllocationsPerFrame(state, before);
    benchmark::DoNotOptimize(sink);
    state.counters["tweens"] = n;
}

// The limit: the state a float tween needs (values, duration, progress, callback) in one dense
// array, stepped as the tween routine steps it, without routines or a scheduler.
struct DenseTween {
    float start;
    float end;
    float duration;
    float t;
    std::function<void(float)> callback;
};

void BM_LimitInterp(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    float sink = 0;
    std::vector<DenseTween> tweens;
    tweens.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        tweens.push_back({0, 10, kLongDuration, 0, [&sink](float v) { sink += v; }});
    const float dt = OpaqueFrame();
    for (auto _ : state) {
        for (DenseTween& d : tweens) {
            d.t = d.duration > 0 ? std::min(d.t + dt / d.duration, 1.0f) : 1.0f;
            d.callback(pr::mathf::Lerp(d.start, d.end, d.t));
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sink);
    state.counters["tweens"] = n;
}

// The targets of the LocalPosition cases, ours and the limit alike. With `amongOthers`, each
// target is made between two other objects, as in a real scene, so that the targets lie apart in
// memory (each pose on a cache line of its own). The others have no components: a frame costs
// them nothing.
std::vector<pr::Transform*> MakeTargets(pr::World& world, int n, bool amongOthers) {
    std::vector<pr::Transform*> targets;
    targets.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (amongOthers) world.CreateObject("an object made before the target");
        targets.push_back(&world.CreateObject("t").transform());
        if (amongOthers) world.CreateObject("an object made after the target");
    }
    return targets;
}

void BM_OursLocalPosition(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto world = MakeWorld();
    const std::vector<pr::Transform*> targets = MakeTargets(*world, n, false);
    for (pr::Transform* t : targets) Plindo::LocalPosition(*t, {10, 20, 30}, kLongDuration);
    const long before = g_allocations;
    for (auto _ : state) world->Step(kFrame);
    ReportAllocationsPerFrame(state, before);
    state.counters["tweens"] = n;
}

// Each target made between other objects (MakeTargets).
void BM_OursLocalPositionAmongOthers(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto world = MakeWorld();
    const std::vector<pr::Transform*> targets = MakeTargets(*world, n, true);
    for (pr::Transform* t : targets) Plindo::LocalPosition(*t, {10, 20, 30}, kLongDuration);
    world->Step(kFrame);
    for (auto _ : state) world->Step(kFrame);
    state.counters["tweens"] = n;
}

// The limit for LocalPosition: the same per-tween state in a dense array, written through the
// same weak pose reference as the tween writes it.
struct DensePoseTween {
    pr::LocalPose target;
    pr::Vector3 start;
    pr::Vector3 end;
    float duration;
    float t;
};

// Its targets are laid out as ours are for the same `amongOthers` (MakeTargets).
void LimitLocalPosition(benchmark::State& state, bool amongOthers) {
    const int n = static_cast<int>(state.range(0));
    auto world = MakeWorld();
    std::vector<DensePoseTween> tweens;
    tweens.reserve(static_cast<size_t>(n));
    for (pr::Transform* t : MakeTargets(*world, n, amongOthers))
        tweens.push_back({pr::LocalPose(*t), t->localPosition(), {10, 20, 30}, kLongDuration, 0});
    const float dt = OpaqueFrame();
    for (auto _ : state) {
        for (DensePoseTween& d : tweens) {
            d.t = d.duration > 0 ? std::min(d.t + dt / d.duration, 1.0f) : 1.0f;
            if (!d.target.SetLocalPosition(pr::Vector3::Lerp(d.start, d.end, d.t))) d.t = 1;
        }
        benchmark::ClobberMemory();
    }
    state.counters["tweens"] = n;
}

void BM_LimitLocalPosition(benchmark::State& state) {
    LimitLocalPosition(state, false);
}
void BM_LimitLocalPositionAmongOthers(benchmark::State& state) {
    LimitLocalPosition(state, true);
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
    // Warm the pools to the largest number running below.
    for (int i = 0; i < 10000; ++i) start(t);
    RoutineHost::StopAll();
    int started = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations;
        start(t);
        allocations += g_allocations - before;
        if (++started == 10000) {
            state.PauseTiming();
            RoutineHost::StopAll();
            started = 0;
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_start"] =
        double(allocations) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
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
    long allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations;
        tweens.push_back(tweeny::from(0.0f).to(10.0f).during(60000));
        tweens.back().step(16);
        allocations += g_allocations - before;
        if (tweens.size() == 10000) {
            state.PauseTiming();
            tweens.clear();
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_start"] =
        double(allocations) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void PerFrame(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_OursInterp)->Apply(PerFrame);
BENCHMARK(BM_LimitInterp)->Apply(PerFrame);
BENCHMARK(BM_TweenyFloat)->Apply(PerFrame);
BENCHMARK(BM_TweenyFloatNoCallback)->Apply(PerFrame);
BENCHMARK(BM_OursLocalPosition)->Apply(PerFrame);
BENCHMARK(BM_LimitLocalPosition)->Apply(PerFrame);
BENCHMARK(BM_OursLocalPositionInterleaved)->Apply(PerFrame);
BENCHMARK(BM_OursLocalPositionAmongOthers)->Apply(PerFrame);
BENCHMARK(BM_LimitLocalPositionAmongOthers)->Apply(PerFrame);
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
    // Ours against its limit: the plain loop over the same per-tween state.
    struct LimitLine {
        const char* label;
        const char* ours;
        const char* limit;
    };
    const LimitLine lines[] = {
        {"tween-limit", "BM_OursInterp", "BM_LimitInterp"},
        {"tween-limit-position", "BM_OursLocalPosition", "BM_LimitLocalPosition"},
        {"tween-limit-position-among-others", "BM_OursLocalPositionAmongOthers",
         "BM_LimitLocalPositionAmongOthers"},
    };
    for (const LimitLine& line : lines) {
        for (int n : {1000, 10000, 100000}) {
            std::string arg = "/";
            arg += std::to_string(n);
            auto ours = collector.nsPerIteration.find(line.ours + arg);
            auto limit = collector.nsPerIteration.find(line.limit + arg);
            if (ours == collector.nsPerIteration.end() || limit == collector.nsPerIteration.end())
                continue;
            const double a = ours->second / n;
            const double c = limit->second / n;
            std::printf("%s N=%d ours_ns=%.2f limit_ns=%.2f ratio=%.3f\n", line.label, n, a, c,
                        a / c);
        }
    }
    benchmark::Shutdown();
    return 0;
}
