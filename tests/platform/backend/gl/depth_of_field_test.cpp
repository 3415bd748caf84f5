// The window backend's depth of field, offscreen: what lies at the focus distance keeps its
// edges, what lies off it is blurred, and a volume without depth of field draws the frame as
// no volume does.

#include <gtest/gtest.h>

#if PR_HAS_SDL_GL

#include <cstdlib>
#include <vector>

#include "fixtures/offscreen_window.h"
#include "platform/components/renderers.h"
#include "platform/world/world.h"

using namespace pr;

namespace {

// Two white boxes over black, one above the other and alike in size on the screen: a near one
// (its face 4.5 from the camera) and a far one (its face 36 away), each centred across.
class TwoBoxes : public pr::testing::OffscreenWindow {
  public:
    static constexpr float kNear = 4.5f, kFar = 36.0f;

    TwoBoxes() : OffscreenWindow("sdl_gl_depth_of_field") {
        Box({0, 1, 0}, 1);
        Box({0, -8, 35}, 8);
        world->CreateObject("Sun").AddComponent<Light>();
    }
    PostProcessVolume& Volume(bool on, float focus) {
        auto& v = world->CreateObject("Post").AddComponent<PostProcessVolume>();
        v.depthOfField = on;
        v.focusDistance = focus;
        return v;
    }
    void Frame() {
        world->Step(1.0f / 60);
        Draw();
        ASSERT_TRUE(Read(pixels, w, h));
    }
    int Lum(int x, int y) const {
        const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
        return (pixels[i] * 30 + pixels[i + 1] * 59 + pixels[i + 2] * 11) / 100;
    }
    // How many pixels of the row through a box (its middle `y`) lie between its face and the
    // black around it: a sharp edge has a pixel or two, a blurred one many.
    int EdgeWidth(int y) const {
        const int face = Lum(w / 2, y);
        EXPECT_GT(face, 100) << "the box is at row " << y;
        int between = 0;
        for (int x = 0; x < w / 2; ++x) {
            const int l = Lum(x, y);
            if (l > face * 15 / 100 && l < face * 85 / 100) ++between;
        }
        return between;
    }
    int NearEdge() const { return EdgeWidth(h * 665 / 960); }
    int FarEdge() const { return EdgeWidth(h * 314 / 960); }

    std::vector<unsigned char> pixels;
    int w = 0, h = 0;

  private:
    void Box(Vector3 at, float size) {
        GameObject& o = world->CreateObject("Box");
        o.transform().SetPosition(at);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = MeshBuilder::Box({size, size, size});
        r.material().SetColor({1, 1, 1, 1});
    }
};

TEST(SdlGlDepthOfField, BlursWhatLiesOffTheFocusAndKeepsWhatLiesAtIt) {
    struct Case {
        const char* name;
        bool on;
        float focus;
        bool nearBlurred, farBlurred;
    };
    const Case cases[] = {
        {"focus on the near box", true, TwoBoxes::kNear, false, true},
        {"focus on the far box", true, TwoBoxes::kFar, true, false},
        {"no depth of field", false, TwoBoxes::kNear, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoBoxes s;
        ASSERT_TRUE(s.ok);
        s.Volume(c.on, c.focus);
        s.Frame();
        const int nearEdge = s.NearEdge(), farEdge = s.FarEdge();
        if (c.nearBlurred)
            EXPECT_GE(nearEdge, 4);
        else
            EXPECT_LE(nearEdge, 2);
        if (c.farBlurred)
            EXPECT_GE(farEdge, 4);
        else
            EXPECT_LE(farEdge, 2);
    }
}

TEST(SdlGlDepthOfField, OffOrWithoutAVolumeTheFrameIsDrawnAsBefore) {
    // The same pixels as with no volume at all, and no target of the pass's made.
    TwoBoxes plain;
    ASSERT_TRUE(plain.ok);
    plain.Frame();
    for (const bool inactive : {false, true}) {
        SCOPED_TRACE(inactive ? "an inactive volume with depth of field" : "depth of field off");
        TwoBoxes s;
        ASSERT_TRUE(s.ok);
        PostProcessVolume& v = s.Volume(inactive, TwoBoxes::kFar);
        if (inactive) v.gameObject().SetActive(false);
        s.Frame();
        EXPECT_EQ(s.pixels, plain.pixels);
        EXPECT_EQ(s.backend.depthOfFieldAllocations(), 0);
    }
}

TEST(SdlGlDepthOfField, ItsTargetsAreMadeOncePerSizeAndTheFocusMovesWithTheVolume) {
    TwoBoxes s;
    ASSERT_TRUE(s.ok);
    PostProcessVolume& v = s.Volume(true, TwoBoxes::kFar);
    for (int i = 0; i < 3; ++i) s.Frame();
    EXPECT_GE(s.NearEdge(), 4);
    // A preset moving the focus in a running scene changes the next frame, with nothing new made.
    v.focusDistance = TwoBoxes::kNear;
    s.Frame();
    EXPECT_LE(s.NearEdge(), 2);
    EXPECT_GE(s.FarEdge(), 4);
    EXPECT_EQ(s.backend.depthOfFieldAllocations(), 1);
    s.backend.SetRenderScale(0.5f);
    for (int i = 0; i < 3; ++i) s.Frame();
    EXPECT_EQ(s.backend.depthOfFieldAllocations(), 2);
}

}  // namespace

#endif  // PR_HAS_SDL_GL
