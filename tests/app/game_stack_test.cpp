// The composition root: the project's build list reads, and every sprite shape and surface
// texture that the game's scenes name is painted by someone (the window backend's own shapes or
// the game's art), so that no picture goes missing between the engine and the game.

#include "app/game_stack.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/level_fixture.h"
#include "platform/components/renderers.h"
#include "platform/components/widgets.h"
#include "platform/render/frame_packet.h"
#include "platform/scene/scene_library.h"
#include "platform/services/graphics/art_registry.h"
#include "platform/world/type_registry.h"
#if PR_HAS_SDL_GL
#include "platform/backend/gl/builtin_shapes.h"
#endif

using namespace pr;

namespace {

TEST(GameStack, TheProjectsBuildListReads) {
    const std::string scenes = (app::AssetsRoot() / "scenes").string();
    TypeRegistry types;
    SceneLibrary library({scenes, app::AssetsRoot(), &types});
    const Result<void> listed = library.LoadBuildList(scenes + "/build.json");
    ASSERT_TRUE(listed) << listed.error();
    ASSERT_GE(library.scenes().size(), 2u);
    EXPECT_EQ(library.scenes()[0], "boot.json");
    EXPECT_EQ(library.scenes()[1], "game.json");
    EXPECT_EQ(library.IndexOf(scenes + "/game.json"), 1);
    EXPECT_EQ(library.IndexOf("/tmp/elsewhere.json"), -1);
    EXPECT_EQ(library.IndexOf("game.json"), 1);  // a name inside the scenes folder
}

struct GameArt : pr::game::testing::LevelWorld {
    std::set<std::string> shapes, textures;

    void Note(const Sprite* s) {
        if (s && s->file.empty()) shapes.insert(s->shape);
    }
    void Note(const Material* m) {
        if (m && !m->texture.empty()) textures.insert(m->texture);
    }
    void Collect() {
        std::vector<Image*> images;
        std::vector<SpriteRenderer*> sprites;
        std::vector<MeshRenderer*> meshes;
        world->FindAll(images);
        world->FindAll(sprites);
        world->FindAll(meshes);
        for (Image* i : images) Note(i->sprite.get()), Note(i->material.get());
        for (SpriteRenderer* r : sprites) Note(r->sprite.get()), Note(r->material.get());
        for (MeshRenderer* r : meshes) Note(r->sharedMaterial.get());
    }
};

TEST_F(GameArt, EveryShapeAndTextureTheScenesNameIsPainted) {
#if PR_HAS_SDL_GL
    for (int index = 0; index < int(library->scenes().size()); ++index) {
        Load(index);
        Collect();
    }
    ASSERT_FALSE(shapes.empty());
    ASSERT_FALSE(textures.empty());
    ArtRegistry art;
    app::FillGameArt(art);
    for (const std::string& shape : shapes) {
        SCOPED_TRACE("shape " + shape);
        float radius = 0;
        bool pill = false;
        if (IsRoundedShape(shape, radius, pill)) continue;
        Picture pic;
        EXPECT_TRUE(art::PaintBuiltInShape(shape, pic) || art.PaintShape(shape, pic));
        EXPECT_GT(pic.width, 0);
        EXPECT_EQ(pic.rgba.size(), size_t(pic.width) * size_t(pic.height) * 4);
    }
    for (const std::string& texture : textures) {
        SCOPED_TRACE("texture " + texture);
        Picture pic;
        if (!art.PaintSurface(texture, pic)) {
            EXPECT_TRUE(std::filesystem::exists(app::AssetsRoot() / texture));
        }
    }
#else
    GTEST_SKIP() << "built without the window backend";
#endif
}

}  // namespace
