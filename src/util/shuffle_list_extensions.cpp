/*
 * Truncates the steady clock's reading to whole milliseconds, so 7.9 ms gives 7.
 */
#include "util/shuffle_list_extensions.h"

#include <chrono>

uint64_t ShuffleListExtensions::TickCount() {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
