#pragma once
// Counts heap allocations, so that a benchmark can report how many a steady frame makes.
// Replaces the global operator new/delete: include it from exactly one file of a benchmark
// executable.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

// GCC sees malloc/free inside replaced operators as a mismatch; they are a matched pair here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline std::atomic<long> g_allocations{0};

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

// Sets the counter "allocs_per_frame" from the allocations made since `before`.
inline void ReportAllocationsPerFrame(benchmark::State& state, long before) {
    state.counters["allocs_per_frame"] =
        double(g_allocations - before) /
        double(std::max<benchmark::IterationCount>(1, state.iterations()));
}
