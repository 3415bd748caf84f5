// What the player sees of the brush's work, in the pixels of an offscreen window: the rust left
// on the pipe falls by about a quarter at each stroke end, and a stroke that stops short of its
// end bares nothing, as it fills nothing of the bar.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_window.h"
#include "platform/components/renderers.h"
#include "platform/components/widgets.h"

#if PR_HAS_SDL_GL && !defined(__EMSCRIPTEN__)

namespace pr::app {
namespace {

class StripLook : public GameWindow {
  protected:
    // Draws a frame with the brush out of the picture (it would hide rust, and its handle is
    // rust-coloured wood) and keeps its pixels.
    std::vector<unsigned char> Picture() {
        std::vector<MeshRenderer*> hidden;
        Hide(Get("brushContainer"), hidden);
        Play("frames 1\n");
        ReadFrame();
        for (MeshRenderer* r : hidden) r->SetEnabled(true);
        return pixels;
    }
    static void Hide(GameObject& o, std::vector<MeshRenderer*>& hidden) {
        if (MeshRenderer* r = o.GetComponent<MeshRenderer>(); r && r->enabled()) {
            r->SetEnabled(false);
            hidden.push_back(r);
        }
        for (size_t i = 0; i < o.children().size(); ++i)
            if (GameObject* c = o.Child(i)) Hide(*c, hidden);
    }
    static bool Rusty(const unsigned char* p) {
        const int r = p[0], g = p[1], b = p[2];
        // Orange to brown, lit or in shade: red well over green, green over blue.
        return r > 40 && r * 10 > g * 14 && g * 10 > b * 12;
    }
    // Pixels rust-coloured in `picture` that the stripped pipe shows otherwise: the rust on the
    // pipe, without the wooden table and shelf, which look the same in both. The HUD's rows
    // at the top are left out (the progress bar is orange).
    long RustLeft(const std::vector<unsigned char>& picture,
                  const std::vector<unsigned char>& stripped) const {
        const size_t row = size_t(width) * 4, rows = size_t(height) * 3 / 4;  // from the bottom
        long n = 0;
        for (size_t i = 0; i + 3 < rows * row && i + 3 < picture.size() && i + 3 < stripped.size();
             i += 4)
            if (Rusty(&picture[i]) && !Rusty(&stripped[i])) ++n;
        return n;
    }
};

TEST_F(StripLook, EachStrokeEndBaresAQuarterOfTheRustAndAShortStrokeNone) {
    Open(540, 960);
    Play("auto pull\nauto clean\nclick btnToolsRip\nuntil active arrowTouchHandUpDown 5\n");
    std::vector<std::vector<unsigned char>> shots{Picture()};
    // A stroke up that stops short of its end: nothing comes off.
    Play("press 270 300\ndrag 0 25 3\nrelease\n");
    const std::vector<unsigned char> shortStroke = Picture();
    const char* strokes[] = {"press 270 300\ndrag 0 25 12\nrelease\n",
                             "press 270 600\ndrag 0 -25 12\nrelease\n"};
    for (int k = 1; k <= 4; ++k) {
        Play(strokes[(k - 1) % 2]);
        ASSERT_FLOAT_EQ(level().state().strippingProgress, float(k));
        shots.push_back(Picture());
    }
    const std::vector<unsigned char>& stripped = shots.back();
    std::vector<long> rust;
    for (const auto& shot : shots) rust.push_back(RustLeft(shot, stripped));
    std::string seen;
    for (long r : rust) seen += std::to_string(r) + " ";
    SCOPED_TRACE("rust pixels after 0 to 4 stroke ends: " + seen);
    ASSERT_GT(rust[0], 1000) << "the rusty pipe shows";
    EXPECT_NEAR(double(RustLeft(shortStroke, stripped)), double(rust[0]), 0.02 * double(rust[0]));
    for (int k = 1; k <= 4; ++k) {
        const double bared = double(rust[size_t(k - 1)] - rust[size_t(k)]) / double(rust[0]);
        EXPECT_GT(bared, 0.17) << "stroke end " << k << " bares too little";
        EXPECT_LT(bared, 0.33) << "stroke end " << k << " bares too much";
        // Never ahead of the bar: after k stroke ends about (4 - k) / 4 of it is left.
        EXPECT_GE(double(rust[size_t(k)]), (0.25 * (4 - k) - 0.05) * double(rust[0])) << k;
    }
    EXPECT_EQ(rust[4], 0);
}

}  // namespace
}  // namespace pr::app

#endif  // PR_HAS_SDL_GL && !defined(__EMSCRIPTEN__)
