// How many frames a session runs: the free session's count (--frames, --bench-frames), and a
// play script, which runs to its own end and ends the run with it.

#include "app/session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "test_dirs.h"

namespace pr::app {
namespace {

TEST(Session, RunsTheFramesItIsAskedFor) {
    const auto dir = pr::testing::TestDataDirectory("session");
    std::filesystem::create_directories(dir);
    const auto script = dir / "four.play";
    std::ofstream(script) << "frames 4\n";
    struct Case {
        std::vector<std::string> args;
        long frames;
    };
    const Case cases[] = {
        {{"--frames", "5"}, 5},
        {{"--bench-frames", "3"}, 13},  // ten frames of warm-up first
        {{"--frames", "0"}, 0},
        {{"--play", script.string()}, 4},
        {{"--play", script.string(), "--frames", "1"}, 4},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"pipe-restore", "--headless", "--data-dir", dir.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        const auto options = ParseOptions(int(argv.size()), argv.data());
        ASSERT_TRUE(options) << options.error();
        int status = -1;
        auto session = Session::Open(*options, status);
        ASSERT_TRUE(session) << c.args[0];
        long frames = 0;
        while (session->Frame()) ++frames;
        EXPECT_EQ(frames, c.frames) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(session->Finish(), 0) << c.args[0];
    }
}

}  // namespace
}  // namespace pr::app
