// What recording a session costs a frame (--record-play), beside the frame itself: a frame whose
// input does not change writes nothing, one whose pointer moves writes one short line. Neither
// may allocate; the text goes through the file's own buffer.

#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.h"
#include "app/play/input_recorder.h"
#include "platform/core/input.h"

using namespace pr;

namespace {

void Record(benchmark::State& state, bool moving) {
    app::InputRecorder recorder;
    std::string error;
    if (!recorder.Open("/dev/null", 540, 960, 1 / 60.0f, {}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    InputState input;
    float x = 0;
    const long before = g_allocations;
    for (auto _ : state) {
        recorder.BeforePoll(input);
        if (moving) input.SetPointer({x += 0.5f, 300});
        recorder.BeforeStep(input);
        input.Latch();
    }
    ReportAllocationsPerFrame(state, before);
}

void BM_RecordIdleFrame(benchmark::State& state) {
    Record(state, false);
}
void BM_RecordMovingFrame(benchmark::State& state) {
    Record(state, true);
}
BENCHMARK(BM_RecordIdleFrame);
BENCHMARK(BM_RecordMovingFrame);

}  // namespace

BENCHMARK_MAIN();
