// The boot scene's loader: one SDK set-up per run, one hand-over to the game scene, and it
// survives every later load of that scene.

#include "shell/scene_loader.h"

#include <gtest/gtest.h>

#include <vector>

#include "shell_fixture.h"

namespace pr::shell::testing {
namespace {

class SceneLoaderTest : public ShellWorld {
  protected:
    void SetUp() override {
        ShellWorld::SetUp();
        // Scene 0 holds the loader; scene 1 is an empty stand-in for the game scene.
        world->SetSceneBuilder(
            [this](World& w, int index) -> Result<void> {
                loads.push_back(index);
                if (index == 0)
                    w.CreateObject("Boot").AddComponent<shell::SceneLoader>();
                else
                    w.CreateObject("Level");
                return {};
            },
            2);
        world->LoadScene(0);
    }
    size_t Loaders() {
        std::vector<shell::SceneLoader*> all;
        world->FindAll(all);
        return all.size();
    }
    std::vector<int> loads;
};

TEST_F(SceneLoaderTest, HandsOverToTheGameSceneOnceAndSetsTheSdkUpOnce) {
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(loads, (std::vector<int>{0, 1}));
    EXPECT_EQ(world->activeSceneIndex(), 1);
    EXPECT_EQ(PublisherSdk::initializeCount(), 1);
    EXPECT_EQ(Loaders(), 1u);
}

TEST_F(SceneLoaderTest, ReloadingTheGameSceneKeepsExactlyOneLoader) {
    Frame();
    Frame();
    for (int reload = 0; reload < 3; ++reload) {
        world->LoadScene(1);
        Frame();
        Frame();
    }
    EXPECT_EQ(Loaders(), 1u);
    EXPECT_EQ(PublisherSdk::initializeCount(), 1);
    EXPECT_EQ(loads, (std::vector<int>{0, 1, 1, 1, 1}));
    EXPECT_NE(world->Find("Boot"), nullptr);
}

}  // namespace
}  // namespace pr::shell::testing
