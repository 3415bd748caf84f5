// Inputs from outside at the size caps, each read once an iteration: a scene of as many root
// objects as 16 MiB holds, a million empty materials, a save of a million members written by
// --save-write and read back into an object, UI texts of one 5,000-letter word and of 8,000
// short words laid out, object paths that backtrack or step in place up to the cap, and playtest
// reports of traces whose times sit at the limits (the largest double, refused; a level of no
// time at the largest time allowed, with 100,000 gestures; the page's own report of it). Each
// must stay within its bound (seconds, release build, the shared machine); a run past it is
// reported as an error of that benchmark, so that work growing with the square of the input
// shows as a failure here rather than as a slow test.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/tools/save_tools.h"
#include "app/trace/trace_report.h"
#include "platform/engine/register_types.h"
#include "platform/render/text_layout.h"
#include "platform/scene/scene_description.h"
#include "platform/scene/scene_loader.h"
#include "platform/world/json_serializer.h"
#include "platform/world/object_path.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"
#include "util/save_store.h"

using namespace pr;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Fails the benchmark when its iterations took longer than `seconds` each, on average (a single
// slow one on a shared machine says little).
class Bound {
  public:
    Bound(benchmark::State& state, double seconds) : state_(state), seconds_(seconds) {}
    void Start() { start_ = Clock::now(); }
    void Stop() {
        total_ += std::chrono::duration<double>(Clock::now() - start_).count();
        ++runs_;
    }
    ~Bound() {
        const double mean = runs_ > 0 ? total_ / double(runs_) : 0;
        state_.counters["mean_s"] = mean;
        state_.counters["bound_s"] = seconds_;
        if (mean > seconds_)
            state_.SkipWithError(("took " + std::to_string(mean) + " s, past its bound of " +
                                  std::to_string(seconds_) + " s")
                                     .c_str());
    }

  private:
    benchmark::State& state_;
    double seconds_;
    double total_ = 0;
    long runs_ = 0;
    Clock::time_point start_;
};

fs::path Scratch() {
    const fs::path dir =
        fs::temp_directory_path() / ("pr-bad-input-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
}

TypeRegistry& Types() {
    static TypeRegistry* types = [] {
        auto* t = new TypeRegistry;
        RegisterPlatformTypes(*t);
        return t;
    }();
    return *types;
}

// Parses `text` as a scene and builds it in a world, as a load does.
void LoadScene(benchmark::State& state, const std::string& text, double seconds) {
    const SceneLoader loader({Scratch(), Scratch(), &Types()});
    Bound bound(state, seconds);
    for (auto _ : state) {
        bound.Start();
        WorldSettings settings;
        settings.consoleLog = false;
        settings.dataDirectory = Scratch() / "data";
        World world(settings);
        const auto scene = loader.ParseText(text, "bench.json");
        if (!scene) {
            state.SkipWithError(scene.error().c_str());
            return;
        }
        InstantiateScene(world, **scene);
        benchmark::DoNotOptimize(world.RootObjects(true).size());
        bound.Stop();
    }
    state.counters["bytes"] = double(text.size());
}

void BM_SceneOfAsManyRootsAs16MiBHold(benchmark::State& state) {
    std::string text = R"({"objects":[)";
    while (text.size() + 14 < SceneLimits::kFileBytes) text += R"({"name":"o"},)";
    text.back() = ']';
    text += '}';
    LoadScene(state, text, 3);
}
BENCHMARK(BM_SceneOfAsManyRootsAs16MiBHold)->Unit(benchmark::kSecond)->Iterations(1);

void BM_SceneOfAMillionEmptyMaterials(benchmark::State& state) {
    std::string text = R"({"materials":{)";
    for (int i = 0; i < 1000000; ++i) text += "\"m" + std::to_string(i) + "\":{},";
    text.back() = '}';
    text += R"(,"objects":[{"name":"a"}]})";
    LoadScene(state, text, 3);
}
BENCHMARK(BM_SceneOfAMillionEmptyMaterials)->Unit(benchmark::kSecond)->Iterations(1);

std::string MillionMembers() {
    std::string text = "{";
    for (int i = 0; i < 1000000; ++i)
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    return text + "\"shown\":1}";
}

void BM_SaveWriteOfAMillionMembers(benchmark::State& state) {
    const std::string input = MillionMembers();
    const fs::path file = Scratch() / "slot";
    Bound bound(state, 1);
    for (auto _ : state) {
        bound.Start();
        std::istringstream in(input);
        if (app::SaveWrite(file, in, stderr) != 0) state.SkipWithError("the save was not written");
        bound.Stop();
    }
}
BENCHMARK(BM_SaveWriteOfAMillionMembers)->Unit(benchmark::kSecond)->Iterations(1);

struct Choice {
    int shown = 0;
};

// What the showroom does with its save at start: the file read, its text into the object.
void BM_SaveOfAMillionMembersReadIntoAnObject(benchmark::State& state) {
    const fs::path file = Scratch() / "showroom";
    SaveStore::WriteFile(file, MillionMembers());
    WorldSettings settings;
    settings.consoleLog = false;
    settings.dataDirectory = Scratch() / "data";
    World world(settings);
    world.MakeCurrent();
    world.types().Register<Choice>("Choice").Field("shown", &Choice::shown);
    Bound bound(state, 1);
    for (auto _ : state) {
        bound.Start();
        Choice choice;
        JsonSerializer::FromJsonOverwrite(world.types(), SaveStore::ReadFile(file), choice);
        if (choice.shown != 1) state.SkipWithError("the member was not read");
        bound.Stop();
    }
}
BENCHMARK(BM_SaveOfAMillionMembersReadIntoAnObject)->Unit(benchmark::kSecond)->Iterations(1);

void Layout(benchmark::State& state, const std::string& text) {
    Bound bound(state, 0.01);
    for (auto _ : state) {
        bound.Start();
        const auto lines = LayoutText(text, 500, [](char32_t c) { return c == U' ' ? 6 : 12; });
        benchmark::DoNotOptimize(lines.data());
        bound.Stop();
    }
}

void BM_LayoutOfOneWordOf5000Letters(benchmark::State& state) {
    Layout(state, std::string(5000, 'x'));
}
BENCHMARK(BM_LayoutOfOneWordOf5000Letters)->Unit(benchmark::kMicrosecond);

void BM_LayoutOf8000ShortWords(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 8000; ++i) text += "word ";
    Layout(state, text);
}
BENCHMARK(BM_LayoutOf8000ShortWords)->Unit(benchmark::kMicrosecond);

void BM_LayoutOfTheLongestText(benchmark::State& state) {
    std::string text;
    while (text.size() + 5 <= kMaxUiTextBytes) text += "word ";
    Layout(state, text);
}
BENCHMARK(BM_LayoutOfTheLongestText)->Unit(benchmark::kMicrosecond);

// A world of `roots` roots all named "a".
void Walk(benchmark::State& state, const std::string& path, int roots) {
    WorldSettings settings;
    settings.consoleLog = false;
    settings.dataDirectory = Scratch() / "data";
    World world(settings);
    for (int i = 0; i < roots; ++i) world.CreateObject("a");
    Bound bound(state, 0.01);
    for (auto _ : state) {
        bound.Start();
        benchmark::DoNotOptimize(world.Find(path));
        bound.Stop();
    }
}

void BM_PathThatBacktracksThroughThreeRoots(benchmark::State& state) {
    std::string path;
    while (path.size() + 5 + 5 < 2 * kMaxPathSteps) path += "/a/..";
    Walk(state, path + "/nope", 3);
}
BENCHMARK(BM_PathThatBacktracksThroughThreeRoots)->Unit(benchmark::kMicrosecond);

void BM_PathOfAsManyStepsInPlaceAsAllowed(benchmark::State& state) {
    std::string path = "/";
    for (size_t i = 1; i < kMaxPathSteps; ++i) path += "./";
    Walk(state, path + "a", 3);
}
BENCHMARK(BM_PathOfAsManyStepsInPlaceAsAllowed)->Unit(benchmark::kMicrosecond);

void BM_PathThatBacktracksThroughAThousandRoots(benchmark::State& state) {
    std::string path;
    while (path.size() + 5 + 5 < 2 * kMaxPathSteps) path += "/a/..";
    Walk(state, path + "/nope", 1000);
}
BENCHMARK(BM_PathThatBacktracksThroughAThousandRoots)->Unit(benchmark::kMicrosecond);

// The report of `trace` as --report makes it (the table and the page) and, when it has a
// finished level, as the page's ?report does.
void Report(benchmark::State& state, const std::string& trace, bool readable, double seconds) {
    Bound bound(state, seconds);
    for (auto _ : state) {
        bound.Start();
        auto report = app::ReadTraceReport(trace, "t.jsonl");
        if (bool(report) != readable)
            state.SkipWithError(("unexpected: " + report.error()).c_str());
        if (report) {
            benchmark::DoNotOptimize(app::ReportTable(*report).size());
            benchmark::DoNotOptimize(app::ReportPage(*report).size());
            if (app::KeepLastFinishedLevel(*report))
                benchmark::DoNotOptimize(app::ReportPage(*report).size());
        }
        bound.Stop();
    }
}

void BM_ReportOfATraceEndingAtTheLargestDouble(benchmark::State& state) {
    Report(state,
           "{\"frame\":0,\"time\":0,\"kind\":\"phase\",\"phase\":\"pull\"}\n"
           "{\"frame\":1,\"time\":1.7976931348623157e308,\"kind\":\"end\"}\n",
           false, 0.001);
}
BENCHMARK(BM_ReportOfATraceEndingAtTheLargestDouble)->Unit(benchmark::kMicrosecond);

void BM_ReportOfALevelOfNoTimeAtTheLargestTime(benchmark::State& state) {
    const std::string at = "\"time\":1e12,";
    std::string trace = "{\"frame\":0," + at + "\"kind\":\"phase\",\"phase\":\"pull\"}\n";
    for (int i = 1; i <= 100000; ++i)
        trace += "{\"frame\":" + std::to_string(i) + "," + at +
                 "\"kind\":\"gesture\",\"phase\":\"pull\",\"type\":\"tap\",\"duration\":1e12,"
                 "\"distance\":1.7e308,\"from\":[0,0],\"to\":[0,0],\"counted\":true}\n";
    trace += "{\"frame\":100001," + at + "\"kind\":\"phase\",\"phase\":\"complete\"}\n";
    trace += "{\"frame\":100002," + at + "\"kind\":\"end\"}\n";
    Report(state, trace, true, 2);
}
BENCHMARK(BM_ReportOfALevelOfNoTimeAtTheLargestTime)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
