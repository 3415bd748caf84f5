#include "platform/backend/gl/rasteriser_threads.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dirent.h>
#include <sched.h>
#include <sys/types.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#endif

namespace pr::gl {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
namespace {

constexpr int kMaxCores = 256;

struct Worker {
    pid_t thread = 0;
    int index = 0;
};

// The cores this process may run on, in order.
int AllowedCores(std::array<int, kMaxCores>& out) {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
    int count = 0;
    for (int c = 0; c < CPU_SETSIZE && count < kMaxCores; ++c)
        if (CPU_ISSET(c, &set)) out[size_t(count++)] = c;
    return count;
}

// N of a thread (a folder name of /proc/self/task) named `prefix` N; -1 for any other.
int WorkerIndex(const char* task, const char* prefix) {
    char path[300];  // "/proc/self/task/" and a name of up to 255
    std::snprintf(path, sizeof path, "/proc/self/task/%s/comm", task);
    FILE* file = std::fopen(path, "r");
    if (!file) return -1;
    char name[32] = {};
    const bool read = std::fgets(name, sizeof name, file) != nullptr;
    std::fclose(file);
    const size_t length = std::strlen(prefix);
    if (!read || std::strncmp(name, prefix, length) != 0) return -1;
    char* end = nullptr;
    const long index = std::strtol(name + length, &end, 10);
    if (end == name + length || (*end != '\n' && *end != '\0')) return -1;
    return index >= 0 && index < kMaxCores ? int(index) : -1;
}

// This process's threads named `prefix` N, at most `out`'s size.
int FindWorkers(const char* prefix, std::array<Worker, kMaxCores>& out) {
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return 0;
    int count = 0;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.') continue;
        const int index = WorkerIndex(entry->d_name, prefix);
        if (index < 0 || count == kMaxCores) continue;
        out[size_t(count++)] = {pid_t(std::atol(entry->d_name)), index};
    }
    closedir(tasks);
    return count;
}

}  // namespace

int PinRasteriserThreads(const char* prefix) {
    std::array<int, kMaxCores> cores{};
    std::array<Worker, kMaxCores> workers{};
    const int coreCount = AllowedCores(cores);
    const int workerCount = FindWorkers(prefix, workers);
    // With fewer cores than workers some must share one anyway: the scheduler's choice stands.
    if (workerCount == 0 || workerCount > coreCount) return 0;
    for (int i = 0; i < workerCount; ++i)
        if (workers[size_t(i)].index >= coreCount) return 0;
    int pinned = 0;
    for (int i = 0; i < workerCount; ++i) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cores[size_t(workers[size_t(i)].index)], &one);
        if (sched_setaffinity(workers[size_t(i)].thread, sizeof one, &one) == 0) ++pinned;
    }
    return pinned;
}
#else
int PinRasteriserThreads(const char*) {
    return 0;
}
#endif

}  // namespace pr::gl
