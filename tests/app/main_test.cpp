// The game binary given bad input from outside: every case ends in one line on the error
// stream and its exit status (0 fine, 1 a run-time fault, 2 a usage fault), never in a signal,
// a hang or a silent success.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game binary sits one folder above the test binaries in every build tree of this project.
fs::path GameBinary() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "pipe-restore";
}

struct Outcome {
    int status = -1;  // the exit status; -1 for a signal
    std::string errors;
};

std::string TextOf(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game in `dir` with `args`, offscreen when it opens a window. With `signal`, sends
// it once the game has started its first scene (its first line on the standard output). Its
// standard output goes to `output` when given (a device, say), else to a file.
Outcome RunGame(const fs::path& dir, const std::vector<std::string>& args, int signal = 0,
                const fs::path& output = {}) {
    const fs::path game = GameBinary();
    const fs::path err = dir / "stderr.txt";
    const fs::path outFile = output.empty() ? dir / "stdout.txt" : output;
    if (output.empty()) fs::remove(outFile);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        // A test run started in the background begins with SIGINT ignored, which the game
        // keeps ignored: give the game the dispositions of a run from a terminal.
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const int in = open(fs::exists(dir / "stdin.txt") ? "stdin.txt" : "/dev/null", O_RDONLY);
        const int out =
            open(outFile.c_str(), O_WRONLY | O_CREAT | (output.empty() ? O_TRUNC : 0), 0644);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || errFd < 0) _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(errFd, 2);
        std::vector<char*> argv{const_cast<char*>(game.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(game.c_str(), argv.data());
        _exit(127);
    }
    Outcome o;
    int status = 0;
    if (pid > 0 && signal != 0) {
        for (int i = 0; i < 2000 && TextOf(outFile).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        kill(pid, signal);
    }
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return o;
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.errors = TextOf(err);
    return o;
}

class BadInput : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(GameBinary())) << "build pipe-restore first";
        dir = fs::temp_directory_path() / ("pr-bad-input-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "folder");
        fs::create_directories(dir / "odd-data" / "preferences.json");
        std::ofstream(dir / "huge-number.json")
            << R"({"objects": [{"name": "A", "layer": 9e+308}]})";
        std::ofstream(dir / "long-wait.play") << "frames 1\nwait 1e30\n";
        std::ofstream(dir / "shot.play") << "frames 2\nscreenshot shots-file/x.png\n";
        std::ofstream(dir / "shots-file") << "a file where a folder should be";
        // What a terminal would take for a title change and a clear screen.
        std::ofstream(dir / "escape-name.play") << "frames 1\nexpect active \x1b]0;x\x07 yes\n";
        std::ofstream(dir / "escape-word.play") << "frames 1\n\x1b[2J 1\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string piece;  // a part of the one line on the error stream
        long lines = 1;     // a play script's failure line follows the reason the game logged
    };
    void Check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            std::vector<std::string> args = c.args;
            args.insert(args.end(), {"--data-dir", (dir / "data").string()});
            const Outcome o = RunGame(dir, args);
            EXPECT_EQ(o.status, c.status) << o.errors;
            EXPECT_NE(o.errors.find(c.piece), std::string::npos) << o.errors;
            EXPECT_LE(std::count(o.errors.begin(), o.errors.end(), '\n'), c.lines) << o.errors;
        }
    }
    fs::path dir;
};

TEST_F(BadInput, FilesThatAreNoneOfTheRightKind) {
    Check({
        {"a play script as the trace of a report",
         {"--report", "shot.play"},
         1,
         "shot.play: not a trace (line 1: not a JSON line)"},
        {"a folder as the trace of a report",
         {"--report", "folder"},
         1,
         "folder: is a folder, not a file"},
        {"a folder as the play script",
         {"--headless", "--play", "folder"},
         2,
         "folder:0: cannot read the play script: is a folder, not a file"},
        {"an endless play script",
         {"--headless", "--play", "/dev/zero"},
         2,
         "/dev/zero:0: cannot read the play script: not a regular file"},
        {"an endless scene",
         {"--headless", "--frames", "1", "--scene", "/dev/zero"},
         1,
         "/dev/zero: not a regular file"},
        {"a folder as the scene",
         {"--headless", "--frames", "1", "--scene", "folder"},
         1,
         "folder: expected a scene file, got a folder"},
        {"a number beyond a double",
         {"--headless", "--frames", "1", "--scene", "huge-number.json"},
         1,
         "/objects/0/layer: expected a number within the range of a double"},
        {"a wait that would overflow",
         {"--headless", "--play", "long-wait.play"},
         2,
         "long-wait.play:2: not seconds: \"1e30\" (expected seconds from 0 to 86400)"},
    });
}

TEST_F(BadInput, AScriptsControlCharactersAreShownNotSentToTheTerminal) {
    Check({
        {"in a line that does not parse",
         {"--headless", "--play", "escape-word.play"},
         2,
         "escape-word.play:2: unknown command \"\\x1B[2J\""},
        {"in a failed expectation",
         {"--headless", "--play", "escape-name.play"},
         1,
         "escape-name.play:2: expected an object \\x1B]0;x\\x07, got no such object"},
    });
}

TEST_F(BadInput, AFolderInThePlaceOfThePreferencesIsAWarning) {
    const Outcome o =
        RunGame(dir, {"--headless", "--frames", "2", "--data-dir", (dir / "odd-data").string()});
    EXPECT_EQ(o.status, 0) << o.errors;
    EXPECT_NE(o.errors.find("Ignoring unreadable preferences file"), std::string::npos) << o.errors;
}

TEST_F(BadInput, NumbersOutOfRangeAndOptionsAlone) {
    Check({
        {"a step that never ends a level",
         {"--fixed-dt", "1e-9", "--autoplay"},
         2,
         "--fixed-dt needs seconds from 0.0001 to 1"},
        {"a huge bench",
         {"--bench-frames", "99999999999999"},
         2,
         "--bench-frames needs a whole number from 1 to 1000000"},
        {"levels without autoplay",
         {"--headless", "--levels", "3"},
         2,
         "--levels goes with --autoplay"},
        {"a script and autoplay at once",
         {"--headless", "--play", "x.play", "--autoplay"},
         2,
         "--play and --autoplay do not go together"},
    });
}

TEST_F(BadInput, WhatCouldNotBeWrittenFailsTheRun) {
    // A device by its own name is refused (below); a full disk is standard output on one.
    const Outcome full = RunGame(dir,
                                 {"--headless", "--frames", "5", "--trace", "/dev/stdout",
                                  "--data-dir", (dir / "data").string()},
                                 0, "/dev/full");
    EXPECT_EQ(full.status, 1) << full.errors;
    EXPECT_NE(full.errors.find("cannot write the trace /dev/stdout: No space left on device"),
              std::string::npos)
        << full.errors;
    Check({
        {"a screenshot time that never comes",
         {"--headless", "--frames", "10", "--screenshot-at", "5:x.png"},
         1,
         "--screenshot-at 5: the run ended at frame 10 (game time 0.167 s) before that time; "
         "nothing written to x.png"},
    });
#if PR_HAS_SDL_GL
    Check({
        {"a screenshot into a file's place",
         {"--frames", "3", "--screenshot-at", "0:shots-file/x.png"},
         1,
         "could not write the screenshot: cannot create a file in shots-file: Not a directory"},
        {"a play script's screenshot into a file's place",
         {"--play", "shot.play"},
         1,
         "could not write the screenshot: cannot create a file in shots-file: Not a directory",
         2},
    });
#endif
}

// A command whose result cannot be written (standard output on a full disk) fails with one
// line, whatever it prints.
TEST_F(BadInput, AResultThatCannotBeWrittenIsNoSuccess) {
    std::ofstream(dir / "stdin.txt") << "{\"shown\":2}";
    ASSERT_EQ(RunGame(dir, {"--save-write", "slot"}).status, 0);
    fs::remove(dir / "stdin.txt");
    std::ofstream(dir / "run.jsonl")
        << "{\"frame\":0,\"time\":0,\"kind\":\"phase\",\"phase\":\"pull\"}\n"
        << "{\"frame\":1,\"time\":1,\"kind\":\"end\"}\n";
    const std::vector<std::vector<std::string>> commands = {
        {"--save-read", "slot"},
        {"--list-types"},
        {"--help"},
        {"--report", "run.jsonl"},
        {"--headless", "--bench-frames", "2", "--data-dir", (dir / "data").string()},
        {"--headless", "--autoplay", "--levels", "1", "--data-dir", (dir / "data").string()},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args.front());
        const Outcome o = RunGame(dir, args, 0, "/dev/full");
        EXPECT_EQ(o.status, 1) << o.errors;
        EXPECT_NE(o.errors.find("pipe-restore: cannot write standard output: "), std::string::npos)
            << o.errors;
    }
}

// A run asked to stop ends at the next frame as a closed window ends it, and writes what it
// writes at its end; a play script cut short says so in its status (128 + the signal).
TEST_F(BadInput, AStopSignalEndsTheRunAtAFrameBoundary) {
    std::ofstream(dir / "long.play") << "frames 10000000\n";
    const fs::path recording = dir / "rec.play";
    const std::vector<std::string> data = {"--data-dir", (dir / "data").string()};
    const struct {
        const char* what;
        std::vector<std::string> args;
        int signal;
        int status;
        std::string piece;
    } cases[] = {
        {"a free run", {"--headless", "--record-play", recording.string()}, SIGTERM, 0, ""},
        {"a free run, interrupted", {"--headless", "--frames", "1000000000"}, SIGINT, 0, ""},
        {"a play script",
         {"--headless", "--play", "long.play"},
         SIGTERM,
         143,
         "long.play:1: stopped by SIGTERM before the script's end"},
        {"a play script, interrupted",
         {"--headless", "--play", "long.play"},
         SIGINT,
         130,
         "long.play:1: stopped by SIGINT before the script's end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), data.begin(), data.end());
        const Outcome o = RunGame(dir, args, c.signal);
        EXPECT_EQ(o.status, c.status) << o.errors;
        EXPECT_NE(o.errors.find(c.piece), std::string::npos) << o.errors;
    }
    EXPECT_NE(TextOf(recording).find("\nframes "), std::string::npos) << TextOf(recording);
}

// Three roots named "a" and a path that backtracks through them 40 times: 3^40 walks for a
// walker that backs up, one step at a time for this one. A path far past the cap of steps is
// refused; the line quotes its start and its end only.
TEST_F(BadInput, PathsThatBacktrackOrNeverEndAreAnsweredAtOnce) {
    std::string back;
    for (int i = 0; i < 40; ++i) back += "/a/..";
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "./";
    std::ofstream(dir / "three.json")
        << R"({"objects": [{"name": "a"}, {"name": "a"}, {"name": "a"},
        {"name": "F", "components": [{"type": "SmoothFollow", "fields": {"Target": ")" +
               back + R"(/nope"}}]}]})";
    std::ofstream(dir / "deep.json") << R"({"objects": [{"name": "a", "components": [
        {"type": "SmoothFollow", "fields": {"Target": ")" +
                                            deep + R"(a"}}]}]})";
    std::ofstream(dir / "three-roots.json") << R"({"objects": [{"name": "a"}, {"name": "a"}]})";
    std::ofstream(dir / "back.play") << "frames 1\nexpect active " + back + "/nope yes\n";
    std::ofstream(dir / "deep.play") << "frames 1\nexpect active " + deep + "a yes\n";
    Check({
        {"a reference that backtracks",
         {"--headless", "--frames", "1", "--scene", "three.json"},
         1,
         "does not lead to an object (no \"nope\" there)"},
        {"a reference of 100,000 steps",
         {"--headless", "--frames", "1", "--scene", "deep.json"},
         1,
         "has more than 256 steps"},
        {"a script's name that backtracks",
         {"--headless", "--scene", "three-roots.json", "--play", "back.play"},
         1,
         "back.play:2: expected an object /a/../a/"},
        {"a script's name of 100,000 steps",
         {"--headless", "--scene", "three-roots.json", "--play", "deep.play"},
         1,
         "deep.play:2: expected an object ././"},
    });
    const std::string line =
        RunGame(dir, {"--headless", "--scene", "three-roots.json", "--play", "deep.play"}).errors;
    EXPECT_LT(line.size(), 1200u);
    EXPECT_NE(line.find(" ... "), std::string::npos) << line;
}

// An output that is a named pipe nobody reads would hold the open for ever, and a device is no
// file to keep: both are refused by kind, at once, unless standard output is meant.
TEST_F(BadInput, OutputsThatAreNoFilesAreRefused) {
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    std::ofstream(dir / "run.jsonl")
        << "{\"frame\":0,\"time\":0,\"kind\":\"phase\",\"phase\":\"pull\"}\n"
        << "{\"frame\":1,\"time\":1,\"kind\":\"end\"}\n";
    const std::string kind = ": not a regular file (a named pipe, a device or a socket)";
    std::vector<Case> cases = {
        {"a trace to a named pipe",
         {"--headless", "--frames", "3", "--trace", "pipe"},
         1,
         "cannot write the trace pipe" + kind},
        {"a trace to a device",
         {"--headless", "--frames", "3", "--trace", "/dev/null"},
         1,
         "cannot write the trace /dev/null" + kind},
        {"a recording to a named pipe",
         {"--headless", "--frames", "3", "--record-play", "pipe"},
         1,
         "cannot write the recording pipe" + kind},
        {"a report's page to a named pipe",
         {"--report", "run.jsonl", "--out", "pipe"},
         1,
         "--out pipe" + kind},
        {"a report's page to a device",
         {"--report", "run.jsonl", "--out", "/dev/zero"},
         1,
         "--out /dev/zero" + kind},
    };
#if PR_HAS_SDL_GL
    cases.push_back({"a screenshot to a named pipe",
                     {"--frames", "3", "--screenshot-at", "0:pipe"},
                     1,
                     "could not write the screenshot: pipe" + kind,
                     2});
#endif
    Check(cases);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / "pipe")));
    // Standard output by its name takes the page.
    const Outcome page = RunGame(dir, {"--report", "run.jsonl", "--out", "/dev/stdout"});
    EXPECT_EQ(page.status, 0) << page.errors;
    EXPECT_EQ(TextOf(dir / "stdout.txt").rfind("<!DOCTYPE html>", 0), 0u);
}

// A trace to standard output whose reader stops reading: the run is held until the first stop
// signal, then ends within moments with 128 + the signal and a line naming the output.
TEST_F(BadInput, AStalledReaderHoldsTheRunOnlyUntilAStopSignal) {
    for (const char* output : {"--trace", "--record-play"}) {
        SCOPED_TRACE(output);
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const fs::path err = dir / "stderr.txt";
        const fs::path game = GameBinary();
        const std::string data = (dir / "data").string();
        const pid_t pid = fork();
        if (pid == 0) {
            ::signal(SIGTERM, SIG_DFL);
            const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(ends[1], 1);
            dup2(errFd, 2);
            close(ends[0]);
            execl(game.c_str(), game.c_str(), "--headless", "--autoplay", "--levels", "100000",
                  "--data-dir", data.c_str(), output, "/dev/stdout", nullptr);
            _exit(127);
        }
        close(ends[1]);
        // Until the pipe (a small one) takes nothing more for half a second: the game, which
        // writes as it plays, waits on it.
        (void)fcntl(ends[0], F_SETPIPE_SZ, 4096);
        int held = -1, same = 0;
        for (int i = 0; i < 6000 && same < 50; ++i) {
            int now = 0;
            ioctl(ends[0], FIONREAD, &now);
            same = now == held && now > 0 ? same + 1 : 0;
            held = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid, SIGTERM);
        const auto signalled = std::chrono::steady_clock::now();
        int status = 0;
        pid_t done = 0;
        while ((done = waitpid(pid, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() - signalled < std::chrono::seconds(10))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (done == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "still running 10 s after SIGTERM";
        }
        close(ends[0]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << status;
        // The output the run waited on says so: the trace or the recording on /dev/stdout, or
        // standard output itself when the game's own lines filled the pipe first.
        const std::string errors = TextOf(err);
        EXPECT_NE(errors.find("cut short by SIGTERM while its reader took nothing"),
                  std::string::npos)
            << errors;
    }
}

// Opening a named pipe waits for a writer; none comes, and the game would wait for ever.
TEST_F(BadInput, NamedPipesAreRefusedNotWaitedOn) {
    const fs::path pipeData = dir / "pipe-data";
    fs::create_directories(pipeData / "Scriptables");
    for (const fs::path& p :
         {dir / "pipe", pipeData / "preferences.json", pipeData / "Scriptables" / "showroom"})
        ASSERT_EQ(mkfifo(p.c_str(), 0600), 0) << p;
    Check({
        {"as the scene",
         {"--headless", "--frames", "1", "--scene", "pipe"},
         1,
         "pipe: not a regular file"},
        {"as the play script",
         {"--headless", "--play", "pipe"},
         2,
         "pipe:0: cannot read the play script: not a regular file"},
        {"as the save to read", {"--save-read", "pipe"}, 1, "pipe: not a regular file"},
    });
    std::ofstream(dir / "stdin.txt") << "{}";
    Check({{"as the save to write", {"--save-write", "pipe"}, 1, "pipe: not a regular file"}});
    fs::remove(dir / "stdin.txt");
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / "pipe")));

    const std::string showroom = std::string(PR_ASSETS_DIR) + "/scenes/demo/showroom.json";
    const Outcome o = RunGame(
        dir, {"--headless", "--frames", "3", "--scene", showroom, "--data-dir", pipeData.string()});
    EXPECT_EQ(o.status, 0) << o.errors;
    EXPECT_NE(o.errors.find("Ignoring unreadable preferences file " +
                            (pipeData / "preferences.json").string() + " (not a regular file)"),
              std::string::npos)
        << o.errors;
    EXPECT_NE(o.errors.find("Showroom: " + (pipeData / "Scriptables" / "showroom").string() +
                            ": not a regular file"),
              std::string::npos)
        << o.errors;
}

// What writes killed mid-way left is gone at the next start, in each folder the game writes.
TEST_F(BadInput, LeftoversOfKilledWritesGoAtTheNextStart) {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const std::string leftover = ".tmp-" + std::to_string(child) + "-18f2a3c0d";
    const fs::path data = dir / "data";
    for (const fs::path& folder : {data, data / "Scriptables", dir / "saves"}) {
        fs::create_directories(folder);
        std::ofstream(folder / leftover) << "half a file";
    }
    const std::string showroom = std::string(PR_ASSETS_DIR) + "/scenes/demo/showroom.json";
    Check({{"a run", {"--headless", "--frames", "3", "--scene", showroom}, 0, "", 10}});
    std::ofstream(dir / "stdin.txt") << "{}";
    Check({{"a save written", {"--save-write", "saves/slot"}, 0, ""}});
    for (const fs::path& folder : {data, data / "Scriptables", dir / "saves"})
        EXPECT_FALSE(fs::exists(folder / leftover)) << folder;
    EXPECT_TRUE(fs::exists(dir / "saves" / "slot"));
}

}  // namespace
