// The frame packet without a window: what the camera cannot see is culled, which lights are
// chosen, the order of drawing, and the HUD's quads.

#include "platform/render/frame_builder.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/test_world.h"
#include "platform/components/renderers.h"
#include "platform/components/widgets.h"
#include "platform/world/world.h"

using namespace pr;

namespace {

// At one pixel a point the HUD is also 540 by 960 points, so an element centred on its canvas has
// its middle at (270, 480); the corner values in the HUD tests follow from that.
constexpr int kWidth = 540, kHeight = 960;

// A world whose main camera stands at (0, 0, -5) and looks along +z (60 degrees, clips 0.1 to
// 100), built into a packet on demand.
struct Packet : ::testing::Test {
    // Declared before the packet, whose mesh draws point at renderers living in this world, so
    // that it is destroyed after them.
    World world{pr::testing::QuietWorldSettings("frame_builder")};
    // Not owned: the camera belongs to the world. It is kept so that a test can switch it off.
    Camera* camera = nullptr;
    // One builder serves all the builds of a test, so what it remembers from one frame to the
    // next, such as mesh bounds and whether the scene is new, is tested too.
    FrameBuilder builder;
    // Refilled by each Build. A reference taken into it shows the newer frame after the next call.
    FramePacket packet;

    // The camera stands 5 behind the origin, so something at z = 5 is 10 ahead of it and the far
    // clip lies at z = 95. Every distance in the tests counts from there.
    Packet() {
        world.MakeCurrent();
        world.input().SetScreenSize(kWidth, kHeight);
        GameObject& cam = world.CreateObject("Camera");
        cam.transform().SetPosition({0, 0, -5});
        camera = &cam.AddComponent<Camera>();
        camera->isMain = true;
    }
    // Takes the world as it stands, without a step, so a change made just before the call already
    // shows in the packet.
    const FramePacket& Build() {
        builder.Build(world, kWidth, kHeight, 1, packet);
        return packet;
    }
    // A cube of the given edge, centred on the position. The reference stays good until the test
    // destroys the object.
    MeshRenderer& Box(const std::string& name, Vector3 at, float size = 1) {
        GameObject& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = MeshBuilder::Box({size, size, size});
        return r;
    }
    // The alpha of one half is what moves the mesh from the opaque list to the transparent one. It
    // is set through material(), so it lands on this renderer's own instance.
    MeshRenderer& SeeThrough(const std::string& name, Vector3 at) {
        MeshRenderer& r = Box(name, at);
        r.material().SetColor({1, 1, 1, 0.5f});
        return r;
    }
    // No picture is assigned, as the tests look at the order of the draws and not at what they
    // show.
    SpriteRenderer& WorldSprite(const std::string& name, Vector3 at, int order = 0) {
        GameObject& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        auto& s = o.AddComponent<SpriteRenderer>();
        s.sortingOrder = order;
        return s;
    }
    Light& PointLight(const std::string& name, Vector3 at, float range) {
        GameObject& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        auto& l = o.AddComponent<Light>();
        l.type = Light::Type::Point;
        l.range = range;
        return l;
    }
    // Left unturned, so it shines along +z. The tests rely on this when they expect (0, 0, -1) as
    // the direction towards the light.
    Light& Sun(const std::string& name) {
        auto& l = world.CreateObject(name).AddComponent<Light>();
        l.type = Light::Type::Directional;
        return l;
    }
    std::string NameOf(const MeshDraw& d) const { return d.renderer->gameObject().name(); }
    // The opaque, caster and unseen caster lists hold indices into packet.meshes, so a list has to
    // be read together with the meshes of the same build.
    std::vector<std::string> NamesOf(const std::vector<uint32_t>& list) const {
        std::vector<std::string> out;
        for (uint32_t i : list) out.push_back(NameOf(packet.meshes[i]));
        return out;
    }
};

using Names = std::vector<std::string>;

}  // namespace

// Every case has the world to itself: one box is built with shadows, built again without them,
// then removed. Seen or not, a casting box lands in exactly one of the two caster lists, and with
// castShadows off it is in neither.
TEST_F(Packet, WhatTheCameraCannotSeeIsCulledButItsShadowStays) {
    struct Case {
        const char* name;
        Vector3 at;
        bool seen;
    };
    // The view is 60 degrees high and 540/960 as wide, so at distance d it reaches 0.577 d up and
    // 0.325 d sideways. For the box at x = 2, 5 ahead, that is 1.62 sideways: its centre is
    // outside, but its near side at x = 1.5 is inside. At distance 10 the limits are 3.2 and 5.8,
    // far short of 40 and 30.
    const Case cases[] = {
        {"straight ahead", {0, 0, 5}, true},
        {"its centre out of view, its corner in", {2, 0, 0}, true},
        {"far off to the side", {40, 0, 5}, false},
        {"behind the camera", {0, 0, -10}, false},
        {"beyond the far clip", {0, 0, 200}, false},
        {"above the view", {0, 30, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshRenderer& r = Box("box", c.at);
        Build();
        EXPECT_EQ(NamesOf(packet.opaque), c.seen ? Names{"box"} : Names{});
        EXPECT_EQ(NamesOf(packet.casters), c.seen ? Names{"box"} : Names{});
        // An opaque caster out of view may still cast into it.
        EXPECT_EQ(NamesOf(packet.unseenCasters), c.seen ? Names{} : Names{"box"});
        // The seen cases matter here as well: a visible box that casts nothing must leave the
        // caster list too.
        r.castShadows = false;
        Build();
        EXPECT_TRUE(packet.unseenCasters.empty());
        EXPECT_TRUE(packet.casters.empty());
        // The box has to be gone before the next case, or that case's lists would name two boxes.
        // The step gives the world a frame in which to finish the removal.
        world.Destroy(r.gameObject());
        world.Step(1.0f / 60);
    }
}

// All the boxes but the glass stand in full view, so each is left out for its own reason and not
// by culling.
TEST_F(Packet, HiddenEmptyAndUnseenTransparentMeshesAreLeftOut) {
    Box("shown", {0, 0, 5});
    Box("disabled", {0, 0, 5}).SetEnabled(false);
    Box("inactive", {0, 0, 5}).gameObject().SetActive(false);
    Box("no mesh", {0, 0, 5}).mesh.reset();
    Box("empty mesh", {0, 0, 5}).mesh = std::make_shared<Mesh>();
    // An opaque box out here would stay in packet.meshes as an unseen caster; a transparent one is
    // dropped altogether.
    SeeThrough("glass out of view", {40, 0, 5});
    Build();
    // Stops the test here if the count is wrong, since the next line indexes the list.
    ASSERT_EQ(packet.meshes.size(), 1u);
    EXPECT_EQ(NameOf(packet.meshes[0]), "shown");
    EXPECT_TRUE(packet.transparent.empty());
}

TEST_F(Packet, ABoxChangedOutOfViewIsCulledByItsNewShape) {
    // The bounds are kept between frames: a mesh whose vertices move must not keep its old ones.
    MeshRenderer& r = Box("box", {0, 0, 5});
    // This first build is what gives the builder bounds to remember; without it the later ones
    // would prove nothing about stale values.
    Build();
    ASSERT_EQ(packet.opaque.size(), 1u);
    // Only the vertices move, the transform stays. At distance 10 the view reaches about 3.2
    // sideways, so 60 is well outside.
    for (Vector3& p : r.mesh->positions) p.x += 60;
    // Announces the edit. Writing to the positions directly gives the mesh no other sign that
    // bounds worked out earlier are out of date.
    r.mesh->Touch();
    Build();
    EXPECT_TRUE(packet.opaque.empty());
    // Another mesh of the same shape in the old one's place is a mesh of its own.
    r.mesh = MeshBuilder::Box({1, 1, 1});
    // Bounds remembered for the renderer rather than for the mesh would still lie 60 to the side,
    // and this box would be culled.
    Build();
    EXPECT_EQ(packet.opaque.size(), 1u);
}

// The boxes are created out of depth order, so the expected list cannot come from the order of
// creation.
TEST_F(Packet, OpaqueMeshesGoFrontToBackByTheirFarthestCorner) {
    Box("far", {0, 0, 20});
    Box("near", {0, 0, 2});
    Box("middle", {1, 0, 8});
    // A floor whose centre is nearer than the middle box reaches farther back than all of them.
    GameObject& floor = world.CreateObject("floor");
    floor.transform().SetPosition({0, -3, 4});
    auto& f = floor.AddComponent<MeshRenderer>();
    // The floor is 40 deep around z = 4 and so ends at z = 24, which is 29 ahead of the camera.
    // The far box ends at 20.5, or 25.5 ahead, so the floor goes last although its centre is only
    // 9 ahead.
    f.mesh = MeshBuilder::Box({40, 0.1f, 40});
    Build();
    EXPECT_EQ(NamesOf(packet.opaque), (Names{"near", "middle", "far", "floor"}));
    // The shadow pass takes the casters in the world's order, which moving the camera leaves.
    EXPECT_EQ(NamesOf(packet.casters), (Names{"far", "near", "middle", "floor"}));
}

// Meshes and sprites share one list. Within order 0 the depths z = 20, 8 and 2 give glass, sprite,
// glass, so a sprite can fall between two meshes.
TEST_F(Packet, TransparentThingsGoBySortingOrderThenBackToFront) {
    SeeThrough("glass near", {0, 0, 2});
    SeeThrough("glass far", {0, 0, 20});
    WorldSprite("sprite middle", {0, 0, 8});
    // The farthest of all, so by depth alone it would be drawn first; its sorting order of 1 puts
    // it last.
    WorldSprite("sprite on top", {0, 0, 30}, 1);
    WorldSprite("sprite off screen", {50, 0, 8});
    Build();
    Names order;
    for (const TransparentDraw& t : packet.transparent) {
        // The flag tells which list the index belongs to: the sprites when it is set,
        // packet.meshes when it is not.
        if (t.sprite) {
            order.push_back("sprite #" + std::to_string(t.index));
        } else {
            order.push_back(NameOf(packet.meshes[t.index]));
        }
    }
    // Sprites are numbered in the world's order; the one off the screen is not drawn.
    EXPECT_EQ(order, (Names{"glass far", "sprite #0", "glass near", "sprite #1"}));
    EXPECT_TRUE(packet.opaque.empty());
}

// The class has to be worked out anew for each build, since both the material in use and its gloss
// can change between frames.
TEST_F(Packet, EachMeshCarriesTheClassOfTheMaterialItIsDrawnWith) {
    // The shared material's until the renderer has an instance of its own.
    MeshRenderer& r = Box("box", {0, 0, 5});
    r.sharedMaterial = std::make_shared<Material>(Shaders::kStandard);
    r.sharedMaterial->SetFloat("_Glossiness", 0.0f);
    Build();
    EXPECT_EQ(packet.meshes.at(0).materialClass, MaterialClass::Matte);
    // From here the renderer has an instance of its own with full gloss. The shared material still
    // has gloss 0, so reading that one would give Matte again.
    r.material().SetFloat("_Glossiness", 1.0f);
    Build();
    EXPECT_EQ(packet.meshes.at(0).materialClass, MaterialClass::Mirror);
}

// The lamp is created before the suns, so finding it in slot 2 shows that the directional lights
// were moved ahead of it. The disabled sun takes no slot.
TEST_F(Packet, DirectionalLightsComeFirstAndTheFirstCastsTheShadow) {
    PointLight("lamp", {0, 0, 0}, 10);
    Sun("sun").color = {1, 0.5f, 0.25f, 1};
    Sun("moon").intensity = 0.5f;
    Sun("off").SetEnabled(false);
    Build();
    // A reference into the packet, so the checks after the second build read the new lights
    // through it.
    const FrameLights& l = packet.lights;
    ASSERT_EQ(l.count, 3);
    EXPECT_EQ(l.directional, 2);
    EXPECT_EQ(l.shadow, 0);
    // Towards the light (the sun shines along +z), colour times intensity and the range.
    EXPECT_EQ(l.position[0], glm::vec4(0, 0, -1, 0));
    // The fourth component is the light's range, which colour and intensity leave alone: it is 10
    // for both suns, though the moon has half the intensity.
    EXPECT_EQ(l.colour[0], glm::vec4(1, 0.5f, 0.25f, 10));
    EXPECT_EQ(l.colour[1], glm::vec4(0.5f, 0.5f, 0.5f, 10));
    // The last component is 1 for a place, as here, and 0 for a direction, as in slot 0.
    EXPECT_EQ(l.position[2], glm::vec4(0, 0, 0, 1));

    // With the sun and the moon this makes five directional lights for four slots.
    for (int i = 0; i < 3; ++i) Sun("more suns");
    Build();
    EXPECT_EQ(l.count, 4);
    EXPECT_EQ(l.directional, 4);  // no slot left for the lamp
}

// A light counts by the sphere of its range, not by its centre. The lamp at y = 12 is 10 ahead,
// where the view reaches 5.8 up; it lies about 5.4 from the view's upper plane, so a range of 10
// gets in. From y = 40 that gap is nearly 30.
TEST_F(Packet, APointLightOutOfRangeOfTheViewIsLeftOut) {
    struct Case {
        const char* name;
        Vector3 at;
        float range;
        bool chosen;
    };
    // Behind the camera, z = -12 is 7 back from it. A range of 8 reaches z = -4, past the near
    // clip at -4.9, while a range of 2 ends at z = -10.
    const Case cases[] = {
        {"in view", {0, 0, 5}, 1, true},
        {"out of view, its reach into it", {0, 12, 5}, 10, true},
        {"out of view and of reach", {0, 40, 5}, 10, false},
        {"behind the camera, reaching past it", {0, 0, -12}, 8, true},
        {"behind the camera, short", {0, 0, -12}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Light& l = PointLight("lamp", c.at, c.range);
        Build();
        EXPECT_EQ(packet.lights.count, c.chosen ? 1 : 0);
        world.Destroy(l.gameObject());
        world.Step(1.0f / 60);
    }
}

// The sun takes one of the four slots and leaves three. The distances are 35, 7, 65, 5, 15 and 6,
// so the lamps at z = 2, 0 and 1 win, and they keep the order in which they were created.
TEST_F(Packet, OfMorePointLightsThanSlotsTheNearestWinInTheWorldsOrder) {
    // Ranges wide enough for all to reach the view; distances from the camera at (0, 0, -5).
    const float zs[] = {30, 2, 60, 0, 10, 1};
    for (float z : zs) {
        Light& l = PointLight("lamp", {0, 0, z}, 100);
        // The lamps are white, so the red channel in the packet equals z. The lamp at 0 gives no
        // light at all and still holds its slot, as the choice goes by distance.
        l.intensity = z;  // tells them apart in the packet
    }
    Sun("sun");
    Build();
    const FrameLights& l = packet.lights;
    ASSERT_EQ(l.count, 4);
    EXPECT_EQ(l.directional, 1);
    std::vector<float> chosen;
    // Slot 0 is the sun's, so the lamps start at 1.
    for (int i = 1; i < l.count; ++i) chosen.push_back(l.colour[size_t(i)].r);
    EXPECT_EQ(chosen, (std::vector<float>{2, 0, 1}));
}

TEST_F(Packet, WithoutACameraNothingOfTheSceneIsDrawnButTheHudIs) {
    Box("box", {0, 0, 5});
    PointLight("lamp", {0, 0, 0}, 10);
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& e = world.CreateObject("panel", &canvas);
    e.AddComponent<UIRect>().sizeDelta = {100, 100};
    e.AddComponent<Image>();
    // Disabled rather than destroyed: a camera that is switched off counts as none.
    camera->SetEnabled(false);
    Build();
    EXPECT_FALSE(packet.hasCamera);
    EXPECT_TRUE(packet.meshes.empty());
    EXPECT_EQ(packet.lights.count, 0);
    // One quad, as an image without a rounded sprite has no drop shadow.
    EXPECT_EQ(packet.hud.size(), 1u);
}

// An inactive object is listed with the rest, because it can be switched on later without a new
// scene. The hidden box comes first and is Matte, which shows that its own material was read.
TEST_F(Packet, ANewSceneListsEverySurfaceItMayShow) {
    MeshRenderer& hidden = Box("hidden", {0, 0, 5});
    hidden.gameObject().SetActive(false);
    hidden.material().SetFloat("_Glossiness", 0.0f);
    Box("shown", {0, 0, 5});
    for (int i = 0; i < 5; ++i) PointLight("lamp", {0, 0, 0}, 10);
    Sun("sun");
    Build();
    EXPECT_TRUE(packet.newScene);
    ASSERT_EQ(packet.scene.surfaces.size(), 2u);
    EXPECT_EQ(packet.scene.surfaces[0].materialClass, MaterialClass::Matte);
    EXPECT_EQ(packet.scene.directionalLights, 1);
    // Five lamps stand in the scene, but beside one sun only three slots are left, so no frame can
    // use more.
    EXPECT_EQ(packet.scene.pointLights, 3);
    Build();
    // The flag belongs to the first build of a scene alone; the same world built again is not new.
    EXPECT_FALSE(packet.newScene);
}

namespace {

// A canvas of the screen's size (540 x 960 points at one pixel a point) with elements centred
// where asked.
struct Hud : Packet {
    // Initialised after the base fixture's constructor has run, so the world is already current
    // and knows its screen size.
    GameObject& canvas = [this]() -> GameObject& {
        GameObject& o = world.CreateObject("Canvas");
        o.AddComponent<Canvas>();
        return o;
    }();
    // The offset counts from the middle of the parent, with y upwards. The parent has to be a
    // canvas or lie below one.
    GameObject& Element(GameObject& parent, const std::string& name, Vector2 size,
                        Vector2 at = {}) {
        GameObject& o = world.CreateObject(name, &parent);
        o.transform().SetLocalPosition({at.x, at.y, 0});
        o.AddComponent<UIRect>().sizeDelta = size;
        return o;
    }
    // Each panel gets a sprite of its own, so a test can change the shape of one without touching
    // another.
    Image& Panel(GameObject& parent, const std::string& name, Vector2 size, Vector2 at = {}) {
        auto& image = Element(parent, name, size, at).AddComponent<Image>();
        auto sprite = std::make_shared<Sprite>();
        sprite->shape = "rounded";
        image.sprite = sprite;
        return image;
    }
    // The quad's lower left and upper right corners, in points.
    static glm::vec4 Corners(const FlatQuad& q, const glm::mat4& ortho) {
        // The quad's matrix takes the unit square to clip space. Undoing the projection leaves
        // points, which can be compared with the layout by hand.
        const glm::mat4 toPoints = glm::inverse(ortho) * q.mvp;
        const glm::vec4 lo = toPoints * glm::vec4(0, 0, 0, 1),
                        hi = toPoints * glm::vec4(1, 1, 0, 1);
        return {lo.x, lo.y, hi.x, hi.y};
    }
    static void ExpectNear(glm::vec4 got, glm::vec4 want) {
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-3f) << i;
    }
};

}  // namespace

// The panel of 200 by 100 around (270, 480) spans x from 170 to 370 and y from 430 to 530. Its
// shadow is a draw of its own ahead of the panel's, so this one panel and its label make three
// draws.
TEST_F(Hud, APanelDrawsItsDropShadowFirstAndChildrenOverParents) {
    Image& panel = Panel(canvas, "panel", {200, 100});
    panel.color = {0, 1, 0, 1};
    Element(panel.gameObject(), "label", {200, 100}).AddComponent<Text>().text = "Hello";
    Build();
    ASSERT_EQ(packet.hud.size(), 3u);
    const FlatQuad& shadow = packet.hud[0].quad;
    const FlatQuad& quad = packet.hud[1].quad;
    EXPECT_EQ(packet.hud[1].kind, HudDraw::Kind::Quad);
    EXPECT_EQ(packet.hud[2].kind, HudDraw::Kind::Text);
    EXPECT_EQ(quad.mode, FlatQuad::Mode::Rounded);
    EXPECT_EQ(quad.colour, (Colour{0, 1, 0, 1}));
    EXPECT_EQ(quad.radiusPx, 22);
    ExpectNear(Corners(quad, packet.ortho), {170, 430, 370, 530});
    ExpectNear(Corners(shadow, packet.ortho), {170, 425, 370, 525});  // 5 points lower
    EXPECT_LT(shadow.colour.a, 0.5f);
    EXPECT_EQ(*packet.hud[2].text.text, "Hello");
}

// Each case differs from the shadowed panel of 200 by 100 in one property, so a single draw, the
// image itself, shows that this property alone is enough to drop the shadow.
TEST_F(Hud, WhatMakesAPanelCastNoShadow) {
    struct Case {
        const char* name;
        Vector2 size;
        float alpha;
        bool filled;
        const char* shape;
    };
    const Case cases[] = {
        {"small", {30, 20}, 1, false, "rounded"},
        {"faint", {200, 100}, 0.4f, false, "rounded"},
        {"filled", {200, 100}, 1, true, "rounded"},
        {"not a rounded shape", {200, 100}, 1, false, "circle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image& image = Panel(canvas, "panel", c.size);
        image.color.a = c.alpha;
        image.filled = c.filled;
        image.sprite->shape = c.shape;
        Build();
        EXPECT_EQ(packet.hud.size(), 1u);
        world.Destroy(image.gameObject());
        world.Step(1.0f / 60);
    }
}

// The element of the upper canvas is created first, so it would lead the list if creation order
// decided.
TEST_F(Hud, CanvasesGoBySortingOrderAndAnythingOffTheScreenIsLeftOut) {
    GameObject& top = world.CreateObject("Top");
    top.AddComponent<Canvas>().sortingOrder = 5;
    Element(top, "over", {10, 10}).AddComponent<Image>().color = {1, 0, 0, 1};
    Element(canvas, "under", {10, 10}).AddComponent<Image>().color = {0, 0, 1, 1};
    // Its centre lies at 480 - 600 = -120 points, so even its top edge at -115 is below the
    // screen.
    Element(canvas, "below the screen", {10, 10}, {0, -600}).AddComponent<Image>();
    // Its centre at 270 - 300 = -30 and a width of 100 give a span from -80 to 20: the part on the
    // screen is enough to keep it.
    Element(canvas, "half off", {100, 10}, {-300, 0}).AddComponent<Image>().color = {0, 1, 0, 1};
    Build();
    ASSERT_EQ(packet.hud.size(), 3u);
    EXPECT_EQ(packet.hud[0].quad.colour, (Colour{0, 0, 1, 1}));
    EXPECT_EQ(packet.hud[1].quad.colour, (Colour{0, 1, 0, 1}));
    EXPECT_EQ(packet.hud[2].quad.colour, (Colour{1, 0, 0, 1}));
}

// The three draws are the button's own image, the icon and the label, parent first. Only the
// button's own image takes the disabled colour, but all three turn grey.
TEST_F(Hud, ADisabledButtonIsGreyedWithItsChildren) {
    GameObject& b = Element(canvas, "button", {100, 100});
    b.AddComponent<Image>();
    auto& button = b.AddComponent<Button>();
    button.interactable = false;
    Element(b, "icon", {50, 50}).AddComponent<Image>();
    auto& label = Element(b, "label", {100, 100}).AddComponent<Text>();
    label.text = "Go";
    label.color = Colour::White();
    Build();
    ASSERT_EQ(packet.hud.size(), 3u);
    const FlatQuad& own = packet.hud[0].quad;
    const FlatQuad& icon = packet.hud[1].quad;
    const HudText& text = packet.hud[2].text;
    EXPECT_GT(own.grey, 0);
    EXPECT_EQ(own.colour, button.disabledColor);
    EXPECT_GT(icon.grey, 0);
    EXPECT_FLOAT_EQ(icon.colour.a, 0.6f);  // dimmed by the button, not by its disabled colour
    EXPECT_GT(text.grey, 0);
    EXPECT_LT(text.colour.a, 1);
    EXPECT_TRUE(text.shadow);  // light text keeps its shadow
}

// Place works from the text's box and the picture's size alone, so the test needs no world or
// font. Right aligned, the picture starts at 400 - 50.5 = 349.5 points, or 699 pixels, which is
// whole and stays.
TEST_F(Hud, ATextIsPlacedInItsBoxAtWholePixels) {
    HudText t;
    t.min = {100, 200};
    t.size = {300, 50};
    const glm::mat4 ortho = glm::ortho(0.0f, 540.0f, 0.0f, 960.0f, -1.0f, 1.0f);
    const glm::mat4 toPoints = glm::inverse(ortho);
    struct Case {
        Text::Align align;
        float left;
    };
    // A picture of 101 x 31 pixels at two pixels a point: 50.5 x 15.5 points.
    // Centred, it would start at 224.75 points: 449.5 pixels, taken to 450.
    for (const Case& c : {Case{Text::Align::Left, 100}, Case{Text::Align::Centre, 225},
                          Case{Text::Align::Right, 349.5f}}) {
        SCOPED_TRACE(int(c.align));
        t.alignment = c.align;
        const glm::vec4 lo = toPoints * t.Place(ortho, 2, 101, 31, false) * glm::vec4(0, 0, 0, 1);
        const glm::vec4 hi = toPoints * t.Place(ortho, 2, 101, 31, false) * glm::vec4(1, 1, 0, 1);
        EXPECT_NEAR(lo.x, c.left, 1e-3f);
        // Rounding moves the picture but must not stretch it, or its pixels would no longer fall
        // on the screen's.
        EXPECT_NEAR(hi.x - lo.x, 50.5f, 1e-3f);
        EXPECT_NEAR(lo.y, 217.5f, 1e-3f);  // 217.25 points: 434.5 pixels, taken to 435
        const glm::vec4 shadow =
            toPoints * t.Place(ortho, 2, 101, 31, true) * glm::vec4(0, 0, 0, 1);
        // The shadow is the same picture moved 1 point right and 2 points down.
        EXPECT_NEAR(shadow.x - lo.x, 1, 1e-3f);
        EXPECT_NEAR(shadow.y - lo.y, -2, 1e-3f);
    }
}

// A text whose element is scaled (a banner popping in) is drawn at the scaled size and broken
// into lines as its box at full size breaks it; an element at full size keeps its box's width.
TEST_F(Hud, AScaledTextGrowsWithItsElementAndKeepsItsLines) {
    struct Case {
        float scale;
        // The font size times the scale, but not below 6: at 0.02 the product is 1.12 and 6 is
        // used.
        int pixelSize;
        int wrapWidth;  // the box at full size, at the drawn size, and half a glyph
    };
    // At half size the box is 220 wide and half a glyph adds 14, giving 234. At 0.02 the width
    // follows the size really drawn: 440 x 6 / 56 is 47.1, and 3 more make 50. Taking the bare
    // scale would give about 12 and break the word.
    for (const Case& c :
         {Case{1, 56, 440}, Case{0.5f, 28, 234}, Case{1.25f, 70, 585}, Case{0.02f, 6, 50}}) {
        SCOPED_TRACE(c.scale);
        GameObject& banner = Element(canvas, "banner", {440, 90});
        banner.transform().SetLocalScale({c.scale, c.scale, 1});
        Text& text = banner.AddComponent<Text>();
        text.text = "RESTORED!";
        text.fontSize = 56;
        Build();
        ASSERT_EQ(packet.hud.size(), 1u);
        const HudText& t = packet.hud[0].text;
        EXPECT_EQ(t.pixelSize, c.pixelSize);
        EXPECT_EQ(t.wrapWidth, c.wrapWidth);
        world.Destroy(banner);
        world.Step(1.0f / 60);
    }
}
