// The art registry: painters by name, asked on demand; a name registers once.

#include "platform/services/graphics/art_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace pr;

namespace {

TEST(ArtRegistry, PaintsWhatWasRegisteredAndRefusesASecondPainterForAName) {
    ArtRegistry art;
    int painted = 0;
    art.AddShape("dot", [&](Picture& p) {
        ++painted;
        p.width = p.height = 1;
        p.rgba = {1, 2, 3, 4};
    });
    art.AddSurface("dot", [](Picture& p) { p.width = 2; });  // a texture may share a shape's name
    EXPECT_EQ(painted, 0);  // nothing is painted before it is asked for
    Picture pic;
    ASSERT_TRUE(art.PaintShape("dot", pic));
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(pic.rgba.size(), 4u);
    ASSERT_TRUE(art.PaintSurface("dot", pic));
    EXPECT_EQ(pic.width, 2);

    Picture untouched;
    EXPECT_FALSE(art.PaintShape("star", untouched));
    EXPECT_FALSE(art.PaintSurface("rust", untouched));
    EXPECT_EQ(untouched.width, 0);

    EXPECT_THROW(art.AddShape("dot", [](Picture&) {}), std::logic_error);
    EXPECT_THROW(art.AddSurface("grain", nullptr), std::logic_error);
    ASSERT_TRUE(art.PaintShape("dot", pic));
    EXPECT_EQ(painted, 2);  // the first painter stays
}

}  // namespace
