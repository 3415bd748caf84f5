// The frame loop: hook order, execution order, activation and destruction.

#include "platform/world/world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixtures/test_world.h"
#include "test_dirs.h"

using namespace pr;

namespace {
// Components note each hook call as "tag.hook" in a journal, and the tests step a world and
// compare the journal with the order they expect. The fixture points this global at its own vector
// before it builds the world and clears it after the world is gone. On an active object create and
// enable run as the component is added, while start waits for the next frame and comes before the
// updates. Later tests add phase steps, attach and detach hooks, scene loads and a second world.
std::vector<std::string>* g_journal = nullptr;  // test-local journal of hook calls

class Recorder : public Component {
  public:
    // Read at the moment a hook runs. Outside a scene build create and enable run inside
    // AddComponent, before a caller can set the tag, so they are noted as "r"; hooks that run
    // later carry the new tag.
    std::string tag = "r";

  protected:
    void Note(const char* hook) {
        if (g_journal) g_journal->push_back(tag + "." + hook);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};
class Early : public Recorder {};
class Late : public Recorder {};

// Adds a Recorder on its own object during its first per-frame hook.
class Spawner : public Recorder {
  protected:
    // The flag limits this to one new component, since OnUpdate runs again on each later frame.
    void OnUpdate() override {
        Recorder::OnUpdate();
        if (!spawned_) {
            spawned_ = true;
            gameObject().AddComponent<Recorder>().tag = "spawned";
        }
    }

  private:
    bool spawned_ = false;
};

struct WorldTest : ::testing::Test {
    std::vector<std::string> journal;
    WorldSettings settings;
    std::unique_ptr<World> world;
    // Execution orders are -50 for Early and 100 for Late. Recorder and Spawner take the default,
    // which sorts between them.
    void SetUp() override {
        g_journal = &journal;
        settings = pr::testing::QuietWorldSettings("world_test");
        world = std::make_unique<World>(settings);
        world->types().Register<Early>("Early", -50);
        world->types().Register<Late>("Late", 100);
        world->types().Register<Recorder>("Recorder");
        world->types().Register<Spawner>("Spawner");
    }
    void TearDown() override {
        // The world goes first, while g_journal still points at a live vector that hooks can write
        // to as the world ends.
        world.reset();
        g_journal = nullptr;
    }
};
}  // namespace

TEST_F(WorldTest, HooksRunInPhaseOrderOnce) {
    auto& r = world->CreateObject("a").AddComponent<Recorder>();
    // No frame has run yet: adding the component was enough for both hooks.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.create", "r.enable"}));
    journal.clear();
    world->Step(0.1f);
    world->Step(0.1f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r.start", "r.update", "r.late", "r.update", "r.late"}));
    (void)r;
}

TEST_F(WorldTest, SceneBuildRunsCreationHooksByExecutionOrderThenFileOrder) {
    // Late is added first and Early third, so creation order alone would fail the test. The last
    // argument is the number of scenes in the build, here just index 0.
    world->SetSceneBuilder(
        [](World& w, int) -> Result<void> {
            w.CreateObject("one").AddComponent<Late>().tag = "late";
            w.CreateObject("two").AddComponent<Recorder>().tag = "plain";
            w.CreateObject("three").AddComponent<Early>().tag = "early";
            w.CreateObject("four").AddComponent<Recorder>().tag = "plain2";
            return {};
        },
        1);
    world->LoadScene(0);
    world->Step(0.1f);
    // Exactly the first four entries: no enable or start comes between them, so each component is
    // created before the first is enabled. The tags set by the builder show up because these hooks
    // wait until the build has finished.
    const std::vector<std::string> creations(journal.begin(), journal.begin() + 4);
    EXPECT_EQ(creations, (std::vector<std::string>{"early.create", "plain.create", "plain2.create",
                                                   "late.create"}));
    // Per-frame hooks follow the same order.
    journal.clear();
    world->Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"early.update", "plain.update", "plain2.update",
                                                 "late.update", "early.late", "plain.late",
                                                 "plain2.late", "late.late"}));
}

TEST_F(WorldTest, ComponentsAddedDuringAFrameStartOnTheNextFrame) {
    auto& s = world->CreateObject("spawner").AddComponent<Spawner>();
    s.tag = "s";
    world->Step(0.1f);
    journal.clear();
    world->Step(0.1f);
    // The new component was created in the middle of the first frame, yet it starts only now,
    // ahead of this frame's updates. Within a phase it follows s, which was added earlier.
    EXPECT_EQ(journal, (std::vector<std::string>{"spawned.start", "s.update", "spawned.update",
                                                 "s.late", "spawned.late"}));
}

TEST_F(WorldTest, InactiveObjectsGetNoHooksUntilActivated) {
    GameObject& parent = world->CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = world->CreateObject("child", &parent);
    child.AddComponent<Recorder>();
    EXPECT_FALSE(child.activeInHierarchy());
    world->Step(0.1f);
    // Even create is held back while a parent is inactive, although the child itself was never
    // switched off.
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    // Activation runs the delayed hooks at once, without waiting for a step.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.create", "r.enable"}));
    parent.SetActive(false);
    EXPECT_EQ(journal.back(), "r.disable");
    parent.SetActive(true);
    // Creation runs once only.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.create"), 1);
}

TEST_F(WorldTest, DestroyIsQueuedToTheEndOfThePhaseAndOrphansIds) {
    GameObject& o = world->CreateObject("doomed");
    GameObject& child = world->CreateObject("kid", &o);
    auto& rec = child.AddComponent<Recorder>();
    Ref<GameObject> ref(o), kid(child);
    Ref<Recorder> comp(rec);
    // Destroying the parent takes the child and the child's component along, so the three
    // references all go empty together.
    world->Destroy(o);
    EXPECT_TRUE(ref);  // still there until the phase ends
    world->Step(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(kid);
    EXPECT_FALSE(comp);
    EXPECT_EQ(ref.get(), nullptr);
    // get() answers an orphaned id with null, whereas the arrow throws, so a caller who wants to
    // test first must use get() or the bool conversion.
    EXPECT_THROW(ref->name(), OrphanedReference);
    EXPECT_EQ(journal.back(), "r.destroy");
    // A new object in the reused slot does not revive the old id.
    world->CreateObject("newcomer");
    EXPECT_FALSE(ref);
}

TEST_F(WorldTest, ReadingThroughAnEmptyRefInAHookIsLoggedNotFatal) {
    struct Reader : Component {
        Ref<GameObject> target;
        int reached = 0;
        void OnUpdate() override {
            // The arrow throws here, so the line after it is not reached and reached stays 0.
            target->SetActive(true);
            ++reached;
        }
    };
    world->types().Register<Reader>("Reader");
    GameObject& victim = world->CreateObject("victim");
    auto& reader = world->CreateObject("reader").AddComponent<Reader>();
    reader.target = Ref<GameObject>(victim);
    // Destroyed between frames, the victim is already gone when the first OnUpdate runs, which is
    // why both frames log an error.
    world->Destroy(victim);
    LogCapture log(world->log());
    world->Step(0.1f);
    world->Step(0.1f);
    EXPECT_EQ(reader.reached, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);  // one per frame, and the game goes on
    EXPECT_TRUE(log.Contains("this id is orphaned", LogLevel::Error));
}

TEST_F(WorldTest, FindByNameAndPathInSceneOrder) {
    GameObject& a = world->CreateObject("a");
    GameObject& b = world->CreateObject("b", &a);
    world->CreateObject("b");
    GameObject& c = world->CreateObject("c", &b);
    // The search goes down through a before it looks at the second root, so the nested b wins over
    // the root of the same name.
    EXPECT_EQ(world->Find("b"), &b);
    EXPECT_EQ(world->Find("a/b/c"), &c);
    EXPECT_EQ(world->Find("a/x"), nullptr);
    EXPECT_EQ(c.Path(), "a/b/c");
}

TEST_F(WorldTest, SceneLoadHappensNextFrameAndKeepsKeptObjects) {
    int builds = 0;
    world->SetSceneBuilder(
        [&](World& w, int index) -> Result<void> {
            ++builds;
            w.CreateObject("scene" + std::to_string(index));
            return {};
        },
        2);
    GameObject& keeper = world->CreateObject("keeper");
    world->KeepAcrossLoads(keeper);
    GameObject& loose = world->CreateObject("loose");
    Ref<GameObject> keep(keeper), gone(loose);
    world->LoadScene(1);
    // LoadScene only queues the request; the builder runs inside the next Step.
    EXPECT_EQ(builds, 0);
    world->Step(0.1f);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(world->activeSceneIndex(), 1);
    EXPECT_TRUE(keep);
    // An object not marked with KeepAcrossLoads goes when the new scene comes in, even though it
    // was made by hand and not by a scene.
    EXPECT_FALSE(gone);
    EXPECT_NE(world->Find("scene1"), nullptr);
    world->LoadScene(7);  // not in the build: logged, ignored
    world->Step(0.1f);
    EXPECT_EQ(builds, 1);
}

TEST_F(WorldTest, AFailedSceneBuildLeavesThePreviousSceneAlone) {
    world->SetSceneBuilder(
        [](World& w, int index) -> Result<void> {
            // The object is made before the error is returned, so a failed build leaves something
            // behind that the world has to throw away.
            w.CreateObject("half-made").AddComponent<Recorder>();
            if (index == 1) return Error{"broken.json: objects[0]: expected an object"};
            return {};
        },
        2);
    world->LoadScene(0);
    world->Step(0.1f);
    // Scene 0 ran the same builder and noted its own r.create, which must not be counted below.
    journal.clear();
    LogCapture log(world->log());
    world->LoadScene(1);
    world->Step(0.1f);
    EXPECT_TRUE(log.Contains("broken.json: objects[0]", LogLevel::Error));
    EXPECT_EQ(world->activeSceneIndex(), 0);
    // The one root is scene 0's object. The second one, from the failed build, is gone, and the
    // count below shows that its create hook never ran.
    EXPECT_EQ(world->RootObjects().size(), 1u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.create"), 0);
}

TEST_F(WorldTest, HiddenObjectsStayOutOfTheListingButRun) {
    GameObject& h = world->CreateObject("host");
    h.SetHidden(true);
    h.AddComponent<Recorder>();
    world->Step(0.1f);
    // The plain call skips hidden objects; passing true includes them.
    EXPECT_TRUE(world->RootObjects().empty());
    EXPECT_EQ(world->RootObjects(true).size(), 1u);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "r.start"), journal.end());
}

TEST_F(WorldTest, ComponentLookupByKind) {
    GameObject& o = world->CreateObject("o");
    auto& e = o.AddComponent<Early>();
    EXPECT_EQ(o.GetComponent<Early>(), &e);
    // The lookup accepts a derived component where its base is asked for, but Late below is a
    // sibling of Early and does not match.
    EXPECT_EQ(o.GetComponent<Recorder>(), &e);  // by base kind too
    EXPECT_EQ(o.GetComponent<Late>(), nullptr);
    EXPECT_EQ(e.type().name, "Early");
    EXPECT_EQ(e.type().executionOrder, -50);
}

TEST_F(WorldTest, TimeAccumulatesInDoublePrecision) {
    for (int i = 0; i < 600000; ++i) world->Step(1.0f / 60.0f);
    // 1/60 as a float is about 8.7e-10 too large, which over 600000 steps adds about 5e-4 seconds.
    // The tolerance covers that. A float total would not do, because near 10000 neighbouring
    // floats are already about 1e-3 apart.
    EXPECT_NEAR(world->clock().time, 10000.0, 1e-3);
    EXPECT_EQ(world->clock().frameCount, 600000u);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
}

TEST(WorldConstruction, WhatASecondWorldLogsWhileBuiltLandsInItsOwnLog) {
    WorldSettings quiet = pr::testing::QuietWorldSettings("world_first");
    World first(quiet);
    // Attached before the second world is built, so a message sent to the wrong log would be
    // caught here.
    LogCapture firstLog(first.log());

    WorldSettings second = quiet;
    second.dataDirectory = pr::testing::TestDataDirectory("world_second");
    std::filesystem::create_directories(second.dataDirectory);
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the world reads it.
    std::ofstream(second.dataDirectory / "preferences.json") << "not json";
    std::vector<std::string> secondLog;
    // The sink is part of the settings because the warning comes while the world is being
    // constructed, when there is no object yet to attach a capture to.
    second.logSink = [&secondLog](const LogEntry& e) { secondLog.push_back(e.text); };
    World built(second);

    const std::string warning = "Ignoring unreadable preferences file " +
                                (second.dataDirectory / "preferences.json").string();
    EXPECT_EQ(secondLog, std::vector<std::string>{warning});
    EXPECT_TRUE(firstLog.entries().empty());
    // The world built last is the current one, even while an earlier one is still alive.
    EXPECT_EQ(World::Current(), &built);
}

namespace {
// A named function rather than a lambda: PhaseSteps registers it three times under different
// labels, and it is the function that marks the step as the same.
void NoteEvents(World&) {
    g_journal->push_back("events");
}
void NoteAnimation(World&) {
    g_journal->push_back("animation");
}
void ThrowAtFrameEnd(World&) {
    // Noted before the throw, so the journal shows that the step ran on both frames.
    g_journal->push_back("end");
    throw std::runtime_error("boom");
}
class Stepped : public Recorder {};
class AlsoStepped : public Recorder {};

// Keeps a list of its kind in the world through its type's attach and detach hooks.
class Listed : public Recorder {};
// Reached through PerWorld, which keeps one of these for each world, so components of different
// worlds would not share a list.
struct ListedOnes {
    std::vector<Listed*> all;
};
}  // namespace

TEST_F(WorldTest, PhaseStepsRunAtTheirPlaceInTheFrameOncePerFrame) {
    // The steps are registered last phase first, so the order in the journal comes from the phase
    // and not from the order of these calls.
    world->types()
        .Register<Stepped>("Stepped")
        .Phase(FramePhase::FrameEnd, "End step", ThrowAtFrameEnd)
        .Phase(FramePhase::Events, "Events step", NoteEvents)
        .Phase(FramePhase::Animation, "Animation step", NoteAnimation);
    // A second type naming the same system, and the first registered again, add no step.
    world->types().Register<AlsoStepped>("AlsoStepped").Phase(FramePhase::Events, "x", NoteEvents);
    world->types().Register<Stepped>("Stepped").Phase(FramePhase::Events, "y", NoteEvents);
    world->CreateObject("a").AddComponent<Recorder>();
    LogCapture log(world->log());
    journal.clear();
    world->Step(0.1f);
    world->Step(0.1f);
    // Start runs before the Events phase, and Animation falls between update and late update. The
    // second frame is complete although the first one ended in an exception.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.start", "events", "r.update", "animation",
                                                 "r.late", "end", "events", "r.update", "animation",
                                                 "r.late", "end"}));
    // One error per frame, logged under the step's registered label.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("End step: boom", LogLevel::Error));
}

TEST_F(WorldTest, AttachAndDetachHooksFollowAComponentInAndOutOfItsWorld) {
    // Attach and detach follow the component's presence in the world, not its activity, so they
    // fit a list that must also hold sleeping components.
    world->types()
        .Register<Listed>("Listed")
        .OnAttach([](Listed& l) {
            l.world().PerWorld<ListedOnes>().all.push_back(&l);
            if (g_journal) g_journal->push_back(l.tag + ".attach");
        })
        .OnDetach([](Listed& l) { std::erase(l.world().PerWorld<ListedOnes>().all, &l); });
    auto& all = world->PerWorld<ListedOnes>().all;
    GameObject& asleep = world->CreateObject("asleep");
    asleep.SetActive(false);
    // This one is on an inactive object, so it is attached but gets no create or enable yet. The
    // journal is cleared afterwards to leave only the entries of the second component.
    Listed& quiet = asleep.AddComponent<Listed>();
    GameObject& awake = world->CreateObject("awake");
    journal.clear();
    Listed& l = awake.AddComponent<Listed>();
    // Attach comes before create, so a component is already in the list when its own first hook
    // runs.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.attach", "r.create", "r.enable"}));
    EXPECT_EQ(all, (std::vector<Listed*>{&quiet, &l}));  // inactive objects' ones too

    world->Destroy(awake);
    // Destroy only queues the object, so its component stays listed until the step below.
    EXPECT_EQ(all.size(), 2u);  // until the end of the phase
    world->Step(0.1f);
    EXPECT_EQ(all, std::vector<Listed*>{&quiet});
    // all refers to data held by the world and must not be read after this. TearDown resets the
    // pointer again, which does nothing once it is empty.
    world.reset();  // the world's end detaches the rest without touching freed memory
}
