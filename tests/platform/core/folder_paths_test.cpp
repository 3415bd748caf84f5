// The one rule for paths that files name: they stay inside their folder.

#include "platform/core/folder_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "test_dirs.h"

using namespace pr;

namespace {

TEST(FolderPaths, ResolveInsideKeepsPathsInTheirFolder) {
    namespace fs = std::filesystem;
    const fs::path root = pr::testing::TestDataDirectory("folder_paths");
    fs::create_directories(root / "sub");
    std::error_code ec;
    // A link left by an earlier run has to go first. Creating over it would set ec, and the
    // out/a.json case would then expect success while the old link still leads outside.
    fs::remove(root / "out", ec);
    fs::create_directory_symlink(fs::temp_directory_path(), root / "out", ec);
    // No a.json is created, so a path can resolve before its file exists. What counts is where the
    // path leads: sub/../../a.json goes down one folder and up two, ending above root.
    const struct {
        std::string path;
        bool ok;
    } cases[] = {
        {"a.json", true},
        {"sub/a.json", true},
        {"./sub/a.json", true},
        {"", false},
        {"../a.json", false},
        {"sub/../../a.json", false},
        {"/etc/passwd", false},
        {"sub\\..\\..\\a", false},
        {"out/a.json", ec ? true : false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Result<fs::path> resolved = ResolveInside(root, c.path);
        EXPECT_EQ(resolved.ok(), c.ok) << resolved.error();
        if (!c.ok) {
            EXPECT_FALSE(resolved.error().empty());
        }
    }
}

}  // namespace
