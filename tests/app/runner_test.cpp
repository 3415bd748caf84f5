// A whole level played by a play script through the window backend (offscreen without a
// display), with a screenshot in each phase: every picture must show something, and each phase
// must look different from the one before it.

#include <gtest/gtest.h>

#if PR_HAS_SDL_GL

#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
};

bool Load(const fs::path& file, Picture& out) {
    int comp = 0;
    unsigned char* px = stbi_load(file.c_str(), &out.w, &out.h, &comp, 3);
    if (!px) return false;
    out.rgb.assign(px, px + size_t(out.w) * size_t(out.h) * 3);
    stbi_image_free(px);
    return true;
}

// Standard deviation of the brightness: near 0 for a blank (one-colour) picture.
double Spread(const Picture& p) {
    double sum = 0, sq = 0;
    const size_t n = p.rgb.size() / 3;
    for (size_t i = 0; i < n; ++i) {
        const double l = 0.3 * p.rgb[i * 3] + 0.59 * p.rgb[i * 3 + 1] + 0.11 * p.rgb[i * 3 + 2];
        sum += l;
        sq += l * l;
    }
    const double mean = sum / double(n);
    return std::sqrt(std::max(0.0, sq / double(n) - mean * mean));
}

// Share of pixels whose colour moved by more than a little between two pictures.
double Changed(const Picture& a, const Picture& b) {
    if (a.rgb.size() != b.rgb.size()) return 1;
    size_t changed = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3) {
        const int d = std::abs(a.rgb[i] - b.rgb[i]) + std::abs(a.rgb[i + 1] - b.rgb[i + 1]) +
                      std::abs(a.rgb[i + 2] - b.rgb[i + 2]);
        if (d > 24) ++changed;
    }
    return double(changed) / double(a.rgb.size() / 3);
}

// The game binary sits one folder above the test binaries in every build tree of this project.
fs::path GameBinary() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "pipe-restore";
}

// Runs the game in `dir` (where the script's relative screenshot paths land), without a
// shell, offscreen; returns its exit status.
int RunGame(const fs::path& game, const fs::path& dir, const fs::path& script) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(126);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string data = (dir / "data").string();
        execl(game.c_str(), game.c_str(), "--data-dir", data.c_str(), "--play", script.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(SdlGlPlay, EachPhaseOfALevelShowsADifferentPicture) {
    const fs::path game = GameBinary();
    ASSERT_TRUE(fs::exists(game)) << "build pipe-restore first: " << game;
    const fs::path dir = fs::temp_directory_path() / ("pr-phases-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = fs::path(PR_TESTS_DIR) / "app" / "window_phases.play";
    ASSERT_EQ(RunGame(game, dir, script), 0);

    const char* phases[] = {"0-start", "1-pull", "2-clean", "3-strip",
                            "4-cut",   "5-peel", "6-paint", "7-complete"};
    std::vector<Picture> pictures;
    for (const char* phase : phases) {
        SCOPED_TRACE(phase);
        Picture p;
        ASSERT_TRUE(Load(dir / (std::string(phase) + ".png"), p));
        EXPECT_EQ(p.w, 270);
        EXPECT_EQ(p.h, 480);
        EXPECT_GT(Spread(p), 12.0) << "a blank picture";
        if (!pictures.empty()) {
            EXPECT_GT(Changed(pictures.back(), p), 0.01) << "same as the phase before";
        }
        pictures.push_back(std::move(p));
    }
    // The level starts again at the same place, but the pipe is now painted.
    EXPECT_GT(Changed(pictures[3], pictures[6]), 0.005) << "painting left no trace";
    fs::remove_all(dir);
}

#endif  // PR_HAS_SDL_GL
