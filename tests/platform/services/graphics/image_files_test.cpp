// Pictures read from the image files a scene names, under the one folder they must stay in.

#include "platform/services/graphics/image_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "test_dirs.h"

using namespace pr;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(PR_TESTS_DIR) / "fixtures";

TEST(ImageFiles, ReadsAPngInsideItsFolder) {
    const ImageFiles files(kFixtures);
    Picture p;
    std::string why;
    ASSERT_TRUE(files.Read("sprites/dot.png", p, why)) << why;
    EXPECT_EQ(p.width, 2);
    EXPECT_EQ(p.height, 2);
    ASSERT_EQ(p.rgba.size(), 16u);
    for (const unsigned char v : p.rgba) EXPECT_EQ(v, 255);
}

// Rows come bottom to top, as GL takes them: the file's top row (red) last. Reading one turns no
// other image loaded in the process.
TEST(ImageFiles, RowsRunBottomToTop) {
    const ImageFiles files(kFixtures);
    for (int i = 0; i < 2; ++i) {
        Picture p;
        std::string why;
        ASSERT_TRUE(files.Read("sprites/two-rows.png", p, why)) << why;
        ASSERT_EQ(p.width, 1);
        ASSERT_EQ(p.height, 2);
        const std::vector<unsigned char> bottomBlueTopRed = {0, 0, 255, 255, 255, 0, 0, 255};
        EXPECT_EQ(p.rgba, bottomBlueTopRed) << i;
    }
}

// Whatever cannot give a picture gives none, says why, and leaves the picture as it was.
TEST(ImageFiles, ANameOutsideItsFolderOrAFileThatIsNoPngGivesNoPicture) {
    const struct {
        const char* name;
        std::filesystem::path root;
        std::string file;
        std::string why;
    } cases[] = {
        {"no folder", {}, "sprites/dot.png", "no folder"},
        {"climbing out", kFixtures / "sprites", "../sprites/dot.png", "climbs out"},
        {"absolute", kFixtures, (kFixtures / "sprites/dot.png").string(), "not a relative path"},
        {"empty", kFixtures, "", "empty"},
        {"missing", kFixtures, "sprites/none.png", "not a PNG file that can be read"},
        {"not a PNG", kFixtures, "sprites/not-a-png.png", "not a PNG file that can be read"},
        {"a folder", kFixtures, "sprites", "not a PNG file that can be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p;
        p.width = 7;
        std::string why;
        EXPECT_FALSE(ImageFiles(c.root).Read(c.file, p, why));
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_EQ(p.width, 7);
        EXPECT_TRUE(p.rgba.empty());
    }
}

// A file whose header claims more pixels than a picture may have is refused before its pixels
// are decoded: a few bytes must not make the game take gigabytes.
TEST(ImageFiles, AFileClaimingTooManyPixelsIsRefusedUnread) {
    const std::filesystem::path dir = pr::testing::TestDataDirectory("image_files");
    std::filesystem::create_directories(dir);
    // The signature and a header of 5000 x 1 RGBA pixels, with no pixel data after it.
    const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,    0, 0,
                                    13,   'I', 'H', 'D', 'R',  0,    0,    0x13, 0x88, 0, 0,
                                    0,    1,   8,   6,   0,    0,    0,    0,    0,    0, 0};
    std::ofstream(dir / "wide.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(header), sizeof header);
    Picture p;
    std::string why;
    EXPECT_FALSE(ImageFiles(dir).Read("wide.png", p, why));
    EXPECT_NE(why.find("is 5000 x 1 pixels, more than the 4096 a side may have"), std::string::npos)
        << why;
    EXPECT_TRUE(p.rgba.empty());
}

}  // namespace
