// StrokeHint: in the level, the up-and-down hint lights the arrow of the way the brush wants to
// go next, and swaps them at each stroke end.

#include "game/stroke_hint.h"

#include <gtest/gtest.h>

#include "game/level_runner.h"
#include "platform/components/widgets.h"

namespace pr::game::testing {
namespace {

class StrokeHintInTheLevel : public LevelRunner {
  protected:
    bool Lit(const std::string& arrow) {
        const Image* image = Object(arrow).GetComponent<Image>();
        if (!image) throw std::runtime_error("no image on " + arrow);
        return image->color.a > 0.99f && image->transform().localScale().x > 1.01f;
    }
    void ExpectLit(bool up) {
        EXPECT_EQ(Lit("ArrowUp"), up);
        EXPECT_EQ(Lit("ArrowDown"), !up);
    }
};

TEST_F(StrokeHintInTheLevel, TheArrowOfTheNeededDirectionStandsOut) {
    Start(540, 960);
    Play(
        "auto pull\nauto clean\nclick btnToolsRip\nuntil active arrowTouchHandUpDown 5\nframes "
        "1\n");
    ExpectLit(true);
    Play("press 270 300\ndrag 0 8 30\n");
    EXPECT_FLOAT_EQ(level().state().strippingProgress, 1);
    ExpectLit(false);
    Play("drag 0 -8 30\n");
    EXPECT_FLOAT_EQ(level().state().strippingProgress, 2);
    ExpectLit(true);
}

}  // namespace
}  // namespace pr::game::testing
