// The software rasteriser's workers pinned one to a core: only threads named as its workers,
// each to the core of its number among those the process may run on, and none when there are
// more workers than cores.

#include "platform/backend/gl/rasteriser_threads.h"

#include <gtest/gtest.h>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace pr::gl {
namespace {

// Threads named as given that wait until released, each telling its thread id.
class NamedThreads {
  public:
    explicit NamedThreads(const std::vector<std::string>& names) {
        ids_ = std::vector<std::atomic<pid_t>>(names.size());
        for (size_t i = 0; i < names.size(); ++i)
            threads_.emplace_back([this, i, name = names[i]] {
                pthread_setname_np(pthread_self(), name.c_str());
                ids_[i] = pid_t(gettid());
                while (!release_) std::this_thread::yield();
            });
        for (auto& id : ids_)
            while (id == 0) std::this_thread::yield();
    }
    ~NamedThreads() {
        release_ = true;
        for (auto& t : threads_) t.join();
    }
    // The one core `i` may run on, or -1 when it may run on several.
    int OnlyCore(size_t i) const {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(ids_[i], sizeof set, &set) != 0 || CPU_COUNT(&set) != 1) return -1;
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &set)) return c;
        return -1;
    }

  private:
    std::vector<std::atomic<pid_t>> ids_;
    std::vector<std::thread> threads_;
    std::atomic<bool> release_{false};
};

std::vector<int> AllowedCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    std::vector<int> cores;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set)) cores.push_back(c);
    return cores;
}

TEST(RasteriserThreads, EachWorkerToTheCoreOfItsNumber) {
    const std::vector<int> cores = AllowedCores();
    if (cores.size() < 2) GTEST_SKIP() << "needs two cores";
    NamedThreads threads({"prtest-1", "prtest-0", "prtest-x", "other-0"});
    EXPECT_EQ(PinRasteriserThreads("prtest-"), 2);
    EXPECT_EQ(threads.OnlyCore(0), cores[1]);
    EXPECT_EQ(threads.OnlyCore(1), cores[0]);
    EXPECT_EQ(threads.OnlyCore(2), -1);  // not a number
    EXPECT_EQ(threads.OnlyCore(3), -1);  // another name
}

TEST(RasteriserThreads, NoneWhenAWorkerHasNoCoreOfItsOwn) {
    const std::vector<int> cores = AllowedCores();
    NamedThreads threads({"prtest-0", "prtest-" + std::to_string(cores.size())});
    EXPECT_EQ(PinRasteriserThreads("prtest-"), 0);
    EXPECT_EQ(threads.OnlyCore(0), cores.size() == 1 ? cores[0] : -1);
    EXPECT_EQ(PinRasteriserThreads("nothing-"), 0);
}

}  // namespace
}  // namespace pr::gl
#endif
