// Screenshots as PNG files: the frame's rows the right way up, a new folder made, and every
// write that cannot happen reported with its reason, leaving nothing half-written behind.

#include "app/backend/screenshot_file.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/headless.h"
#include "platform/core/log.h"
#include "platform/services/graphics/picture.h"

using namespace pr;
using namespace pr::app;

namespace {

namespace fs = std::filesystem;

fs::path Scratch(const std::string& name) {
    // Per process: other builds on the machine may run this test at the same time.
    const fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// 2 x 3 pixels whose red says the row (0 the bottom one) and green the column.
Picture Rows() {
    Picture p;
    p.width = 2;
    p.height = 3;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            for (const int v : {y * 100, x * 200, 50, 255}) p.rgba.push_back(uint8_t(v));
    return p;
}

TEST(ScreenshotFile, WritesTheFrameTopRowFirstIntoANewFolder) {
    const fs::path dir = Scratch("pr-screenshot");
    const fs::path file = dir / "nested" / "deeper" / "frame.png";
    std::string error;
    ASSERT_TRUE(WriteScreenshot(Rows(), file, error)) << error;
    int w = 0, h = 0, comp = 0;
    unsigned char* png = stbi_load(file.c_str(), &w, &h, &comp, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 3);
    // PNG rows run top to bottom: its first row is the frame's top one (row 2).
    EXPECT_EQ(png[0], 200);
    EXPECT_EQ(png[(2 * 2) * 4], 0);  // its last row, the frame's bottom one
    EXPECT_EQ(png[4 + 1], 200);      // the second column
    stbi_image_free(png);
    // Written again over the file it left.
    ASSERT_TRUE(WriteScreenshot(Rows(), file, error)) << error;
    fs::remove_all(dir);
}

TEST(ScreenshotFile, AFileThatCannotBeWrittenFailsWithItsReason) {
    const fs::path dir = Scratch("pr-screenshot-fail");
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "plain") << "a file";
    struct Case {
        const char* name;
        fs::path file;
        std::string reason;
    };
    std::vector<Case> cases = {
        {"inside a file", dir / "plain" / "x.png", (dir / "plain").string() + ": Not a directory"},
        {"a folder", dir / "folder", (dir / "folder").string() + ": is a folder, not a file"},
        {"a folder that cannot be made", "/proc/pr-no-such-dir/x.png", "/proc/pr-no-such-dir"},
    };
    // A device by its own name is refused (standard output alone is written in place), and
    // never replaced by a plain file.
    if (fs::exists("/dev/full"))
        cases.push_back({"a device", "/dev/full",
                         "/dev/full: not a regular file (a named pipe, a device or a socket)"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(WriteScreenshot(Rows(), c.file, error));
        EXPECT_EQ(error.rfind("could not write the screenshot: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    if (fs::exists("/dev/full")) {
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2)
        << "nothing half-written is left";
    fs::remove_all(dir);
}

// A picture whose pixels do not fill its size is refused before anything is read past them.
TEST(ScreenshotFile, AnEmptyOrShortFrameIsRefused) {
    const fs::path dir = Scratch("pr-screenshot-empty");
    Picture shortOne = Rows();
    shortOne.rgba.resize(8);
    for (const Picture& p : {Picture{}, shortOne}) {
        std::string error;
        EXPECT_FALSE(WriteScreenshot(p, dir / "x.png", error));
        EXPECT_NE(error.find("the frame is empty"), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(dir / "x.png"));
    }
    fs::remove_all(dir);
}

TEST(ScreenshotFile, ABackendWithoutAFrameToReadIsSaidOnTheLog) {
    Logger log;
    log.SetConsole(false);
    LogCapture capture(log);
    HeadlessBackend backend;
    Picture pixels;
    EXPECT_FALSE(TakeScreenshot(backend, "never.png", pixels, log));
    ASSERT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_EQ(capture.entries().back().text,
              "could not take the screenshot never.png: there is no frame to read");
    EXPECT_FALSE(fs::exists("never.png"));
}

}  // namespace
