// Scene singletons: registration on creation in the managers' fixed order, the last one created
// wins, and a missing manager reads as none with an error each time.

#include "util/managers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fixtures/test_world.h"
#include "platform/components/renderers.h"
#include "platform/core/log.h"
#include "platform/world/world.h"
#include "util/io_manager.h"
#include "util/register_types.h"

namespace pr {
namespace {

// A default-order component that reads the managers from its own creation hook.
class ManagerReader : public Component {
  public:
    // Starts false, so a creation hook that never ran fails the test just as a missing manager
    // does.
    bool sawAll = false;

  protected:
    void OnCreate() override {
        sawAll = GameManager::Instance() && UIManager::Instance() && CameraManager::Instance() &&
                 IOManager::Instance();
    }
};

class ManagersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WorldSettings s = pr::testing::QuietWorldSettings("managers_test");
        world = std::make_unique<World>(s);
        RegisterUtilTypes(world->types());
        world->types().Register<ManagerReader>("ManagerReader");
        logs = std::make_unique<LogCapture>(world->log());
    }
    void TearDown() override {
        logs.reset();
        world.reset();
    }
    // Builds a scene whose objects are made by `make`, creation hooks run once it is complete.
    template <class F>
    void Scene(F&& make) {
        // The builder is kept by the world, so it holds its own copy of `make`. That copy is const
        // inside the lambda, so `make` must be callable as const. Variables a test captures by
        // reference are filled in by the time Scene returns.
        world->SetSceneBuilder(
            [make](World& w, int) -> Result<void> {
                make(w);
                return {};
            },
            1);
        world->LoadScene(0);
        world->Step(1.0f / 60);
    }
    size_t Errors(const std::string& text) {
        size_t n = 0;
        // Matches the whole text, so other errors in the same capture do not raise the count.
        for (const LogEntry& e : logs->entries())
            if (e.level == LogLevel::Error && e.text == text) ++n;
        return n;
    }

    std::unique_ptr<World> world;
    std::unique_ptr<LogCapture> logs;
};

TEST_F(ManagersTest, AMissingManagerReadsAsNoneWithAnErrorEveryTime) {
    Scene([](World& w) { w.CreateObject("Empty"); });
    EXPECT_EQ(CameraManager::Instance(), nullptr);
    // Asked twice on purpose: the second miss has to log again, so a report given only once would
    // fail here.
    EXPECT_EQ(CameraManager::Instance(), nullptr);
    EXPECT_EQ(Errors("CameraManager is NULL"), 2u);
}

TEST_F(ManagersTest, TheLastCreatedWinsAndEverySetsTheFrameRate) {
    GameManager* second = nullptr;
    Scene([&](World& w) {
        // Both managers register under the same class. The second replaces the first without an
        // error, and the first stays alive in the scene.
        w.CreateObject("A").AddComponent<GameManager>();
        second = &w.CreateObject("B").AddComponent<GameManager>();
    });
    EXPECT_EQ(GameManager::Instance(), second);
    EXPECT_EQ(Time::targetFrameRate(), 60);
    EXPECT_EQ(logs->Count(LogLevel::Error), 0u);
}

TEST_F(ManagersTest, ADefaultOrderComponentFindsThemAllFromItsCreationHook) {
    ManagerReader* reader = nullptr;
    Scene([&](World& w) {
        // Listed first, created first, yet its creation hook runs after the managers'.
        reader = &w.CreateObject("Reader").AddComponent<ManagerReader>();
        // Were the hooks run in plain creation order, the reader would look before any of these
        // had registered and sawAll would stay false.
        GameObject& m = w.CreateObject("Managers");
        m.AddComponent<IOManager>();
        m.AddComponent<CameraManager>();
        m.AddComponent<UIManager>();
        m.AddComponent<GameManager>();
    });
    EXPECT_TRUE(reader->sawAll);
}

TEST_F(ManagersTest, MainCameraIsTheOneAtRegistration) {
    Scene([](World& w) { w.CreateObject("Managers").AddComponent<CameraManager>(); });
    // The manager itself is found here; only its camera is none, as the scene has no camera.
    EXPECT_EQ(CameraManager::Instance()->MainCamera(), nullptr);

    Camera* camera = nullptr;
    Scene([&](World& w) {
        camera = &w.CreateObject("Main Camera").AddComponent<Camera>();
        // The flag is set while the scene is being built, before the hooks run, because the
        // manager picks its camera when it registers.
        camera->isMain = true;
        w.CreateObject("Managers").AddComponent<CameraManager>();
    });
    EXPECT_EQ(CameraManager::Instance()->MainCamera(), camera);
}

TEST_F(ManagersTest, ADestroyedManagerReadsAsNone) {
    Scene([](World& w) { w.CreateObject("Managers").AddComponent<UIManager>(); });
    ASSERT_NE(UIManager::Instance(), nullptr);
    // Loading another scene destroys the first one's objects. The registration must not outlive
    // them, or Instance would return a dangling pointer.
    Scene([](World& w) { w.CreateObject("Empty"); });
    EXPECT_EQ(UIManager::Instance(), nullptr);
    EXPECT_EQ(Errors("UIManager is NULL"), 1u);
}

TEST_F(ManagersTest, AManagerOfADestroyedWorldIsNoneInTheNextAndNeverAnotherClass) {
    Scene([](World& w) { w.CreateObject("Managers").AddComponent<GameManager>(); });
    ASSERT_NE(GameManager::Instance(), nullptr);
    // The old world is gone before the new one is built, and the log capture is new too, so the
    // one error counted below belongs to the second world.
    TearDown();
    SetUp();
    // The new world's first component takes the slot the old manager had.
    Scene([](World& w) { w.CreateObject("Managers").AddComponent<UIManager>(); });
    // A lookup that remembered only the slot would find the UIManager there and return it as a
    // GameManager.
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(Errors("GameManager is NULL"), 1u);
    EXPECT_NE(UIManager::Instance(), nullptr);
}

TEST_F(ManagersTest, TwoLiveWorldsEachSeeTheirOwnManager) {
    Scene([](World& w) { w.CreateObject("Managers").AddComponent<CameraManager>(); });
    CameraManager* first = CameraManager::Instance();
    World* firstWorld = world.get();
    WorldSettings s = pr::testing::QuietWorldSettings("managers_second");
    // Constructing a world makes it the current one, so the lookup below finds nothing although
    // the first world's manager is still alive.
    World second(s);
    RegisterUtilTypes(second.types());
    EXPECT_EQ(CameraManager::Instance(), nullptr);
    // No scene load or step is needed here: the manager is registered by the time AddComponent
    // returns.
    CameraManager& mine = second.CreateObject("Managers").AddComponent<CameraManager>();
    EXPECT_EQ(CameraManager::Instance(), &mine);
    // Switching back finds the first manager unchanged, so the second world's registration did not
    // overwrite it.
    firstWorld->MakeCurrent();
    EXPECT_EQ(CameraManager::Instance(), first);
}

}  // namespace
}  // namespace pr
