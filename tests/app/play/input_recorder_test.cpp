// Recording a session as a play script and replaying it: a session driven by window events
// (pushed onto SDL's queue, through the real window backend, offscreen) is recorded, replayed
// headless, and the two traces must match line for line. The recorder's one-change-a-frame
// rule is checked on its own against a bare input model.

#include "app/play/input_recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/backend/frame_driver.h"
#include "app/game_stack.h"
#include "app/play/play_runner.h"
#include "app/play/play_script.h"
#include "app/session.h"
#include "app/trace/trace_writer.h"
#include "platform/backend/headless.h"
#include "platform/components/widgets.h"
#include "platform/scene/scene_library.h"
#include "platform/world/world.h"
#include "test_dirs.h"
#if PR_HAS_SDL_GL
#include "platform/backend/sdl_gl_backend.h"
#endif

namespace pr::app {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// --- the one-change-a-frame rule, on a bare input model ---------------------------------------

class RecorderRule : public ::testing::Test {
  protected:
    void SetUp() override {
        world.MakeCurrent();  // a bare world: no level, no camera, so no expect lines
        dir = pr::testing::TestDataDirectory("recorder_rule");
        fs::create_directories(dir);
        std::string error;
        ASSERT_TRUE(recorder.Open(dir / "r.play", 540, 960, 0.02f, {"a test"}, error)) << error;
    }
    // One frame: `sources` writes what the person did into the input, the recorder lets one
    // change through; returns what the frame is given.
    template <class F>
    InputState Frame(F&& sources) {
        recorder.BeforePoll(input);
        sources(input);
        recorder.BeforeStep(input);
        InputState seen = input;
        input.Latch();
        return seen;
    }
    std::vector<std::string> Commands() {
        std::string error;
        EXPECT_TRUE(recorder.Finish(world, error)) << error;
        std::vector<std::string> out;
        for (const std::string& l : Lines(Slurp(dir / "r.play")))
            if (!l.empty() && l[0] != '#') out.push_back(l);
        return out;
    }

    fs::path dir;
    World world;
    InputState input;
    InputRecorder recorder;
};

TEST_F(RecorderRule, ChangesInOneFrameReachTheGameOneAFrame) {
    const auto nothing = [](InputState&) {};
    // Move, press, let go and turn the wheel within one frame, with a key going down.
    InputState f1 = Frame([](InputState& in) {
        in.SetPointer({100, 200});
        in.SetButton(0, true);
        in.SetKey(Key::C, true);
        in.AddScroll(1.5f);
    });
    EXPECT_TRUE(f1.GetMouseButton(0));
    EXPECT_EQ(f1.mousePosition().x, 100);
    EXPECT_FALSE(f1.GetKey(Key::C));
    EXPECT_EQ(f1.pendingScroll(), 0);
    // Then the pointer moves on and the button comes up in one frame: the move goes first, so
    // the release happens where the pointer was let go.
    InputState f2 = Frame([](InputState& in) {
        in.SetPointer({110.25f, 205});
        in.SetButton(0, false);
    });
    EXPECT_TRUE(f2.GetMouseButton(0));
    EXPECT_EQ(f2.mousePosition().x, 110.25f);
    InputState f3 = Frame(nothing);
    EXPECT_FALSE(f3.GetMouseButton(0));
    InputState f4 = Frame(nothing);
    EXPECT_TRUE(f4.GetKey(Key::C));
    InputState f5 = Frame(nothing);
    EXPECT_EQ(f5.pendingScroll(), 1.5f);
    InputState f6 = Frame(nothing);
    EXPECT_EQ(f6.pendingScroll(), 0);
    Frame([](InputState& in) { in.SetButton(2, true); });
    Frame([](InputState& in) { in.SetButton(2, false); });

    const std::vector<std::string> want = {"screen 540 960",  "dt 0.02",  "press 100 200",
                                           "move 110.25 205", "release",  "key C down",
                                           "wheel 1.5",       "frames 1", "press 110.25 205 middle",
                                           "release middle"};
    EXPECT_EQ(Commands(), want);
}

TEST_F(RecorderRule, AWheelTurningEveryFrameStillLetsThePointerMove) {
    for (int i = 1; i <= 4; ++i)
        Frame([i](InputState& in) {
            in.SetPointer({float(i), 0});
            in.AddScroll(1);
        });
    Frame([](InputState&) {});
    const std::vector<std::string> got = Commands();
    const std::vector<std::string> want = {"screen 540 960", "dt 0.02",  "wheel 1", "move 2 0",
                                           "wheel 2",        "move 4 0", "wheel 1"};
    EXPECT_EQ(got, want);
}

TEST(RecorderOpen, AFileThatCannotBeWrittenIsReported) {
    InputRecorder r;
    std::string error;
    EXPECT_FALSE(r.Open("/nonexistent-folder/x.play", 540, 960, 0.02f, {}, error));
    EXPECT_NE(error.find("cannot write the recording /nonexistent-folder/x.play"),
              std::string::npos);
}

// --- a whole session through the window backend, then its replay -----------------------------

#if PR_HAS_SDL_GL

class Session {
  public:
    explicit Session(const fs::path& dataDir) {
        const fs::path scenes = app::AssetsRoot() / "scenes";
        WorldSettings s;
        s.consoleLog = false;
        s.dataDirectory = dataDir;
        fs::remove_all(dataDir);
        world = std::make_unique<World>(s);
        app::RegisterGameStack(world->types());
        library = std::make_unique<SceneLibrary>(
            SceneLoadSettings{scenes, app::AssetsRoot(), &world->types()});
        const Result<void> listed = library->LoadBuildList(scenes / "build.json");
        EXPECT_TRUE(listed) << listed.error();
        library->Install(*world);
        world->LoadScene(0);
    }
    std::unique_ptr<SceneLibrary> library;
    std::unique_ptr<World> world;
    TraceWriter trace;
};

// Screen points (origin bottom left) to the window's pixels (origin top left) of a 270x480
// window, where a point is half a pixel.
WindowEvent At(WindowEvent::Kind kind, Vector2 points) {
    WindowEvent e;
    e.kind = kind;
    e.x = int(points.x / 2);
    e.y = int((960 - points.y) / 2);
    return e;
}

// The screen centre of a button once it can be clicked, else nothing.
std::optional<Vector2> ClickableCentre(World& world, const char* name) {
    GameObject* o = FindScriptObject(world, name);
    if (!o) return std::nullopt;
    const Button* b = o->GetComponent<Button>();
    const UIRect* r = o->GetComponent<UIRect>();
    const Canvas* canvas = nullptr;
    for (const GameObject* a = o; a && !canvas; a = a->parent()) canvas = a->GetComponent<Canvas>();
    if (!b || !r || !canvas || !b->interactable || !b->isActiveAndEnabled()) return std::nullopt;
    const UIRect::Rect rect = r->CanvasRect();
    const Vector2 at = canvas->CanvasToScreen(rect.min + rect.size * 0.5f);
    if (at.x < 0 || at.y < 0 || at.x >= 540 || at.y >= 960) return std::nullopt;
    return at;
}

TEST(RecordPlay, AWindowSessionReplaysHeadlessWithTheSameTrace) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "a window session needs a canvas, which node has not";
#endif
    const fs::path dir = pr::testing::TestDataDirectory("record_play");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const float dt = 1.0f / 60;
    std::string error;
    {
        Session s(dir / "record-data");
        SdlGlBackend gl;
        FrameDriver frames(gl);
        BackendOptions bo;
        bo.width = 270;
        bo.height = 480;
        bo.fixedDeltaTime = 0.02f;  // not the step the recording runs at
        ASSERT_TRUE(frames.Init(*s.world, bo));
        ASSERT_TRUE(s.trace.Open(*s.world, dir / "recorded.jsonl", error)) << error;
        InputRecorder rec;
        ASSERT_TRUE(rec.Open(dir / "session.play", s.world->input().screenWidth(),
                             s.world->input().screenHeight(), dt, {}, error))
            << error;
        using K = WindowEvent::Kind;
        const Vector2 bike{270, 600};
        int taps = 0;
        bool started = false;
        int settle = 30;  // frames to run once step 1 shows
        for (int f = 0; f < 900 && settle > 0; ++f) {
            if (f % 7 == 3) gl.PushEvent(At(K::MouseMove, {float(100 + f % 300), 300}));
            if (f == 20) {  // a key and the wheel, each with a move in the same frame
                gl.PushEvent(At(K::MouseMove, {120, 500}));
                WindowEvent key;
                key.kind = K::KeyDown;
                key.key = Key::C;
                gl.PushEvent(key);
                WindowEvent wheel;
                wheel.kind = K::Wheel;
                wheel.wheel = 2;
                gl.PushEvent(wheel);
            }
            if (f == 24) {
                WindowEvent key;
                key.kind = K::KeyUp;
                key.key = Key::C;
                gl.PushEvent(key);
            }
            if (!started && f > 30) {
                if (auto at = ClickableCentre(*s.world, "buttonStart")) {
                    gl.PushEvent(At(K::MouseMove, *at));
                    gl.PushEvent(At(K::MouseDown, *at));
                    gl.PushEvent(At(K::MouseUp, *at));  // a quick click within one frame
                    started = true;
                }
            }
            // Ten quick taps on the bike, each arriving with a move within one frame.
            if (started && taps < 10 && f % 20 == 0) {
                gl.PushEvent(At(K::MouseMove, bike));
                gl.PushEvent(At(K::MouseDown, bike));
                gl.PushEvent(At(K::MouseUp, bike));
                ++taps;
            }
            ASSERT_TRUE(RunSessionFrame(*s.world, frames, dt, &rec));
            const GameObject* step1 = FindScriptObject(*s.world, "step1");
            if (step1 && step1->activeInHierarchy()) --settle;
        }
        EXPECT_TRUE(rec.Finish(*s.world, error)) << error;
        s.trace.Close();
        gl.Shutdown();
    }
    const std::string script = Slurp(dir / "session.play");
    for (const char* line : {"\nkey C down\n", "\nwheel 2\n", "\nrelease\n", "\npress 270 600\n",
                             "\nexpect active step1 yes\n"})
        EXPECT_NE(script.find(line), std::string::npos) << line << " missing from\n" << script;

    {
        Session s(dir / "replay-data");
        const Result<PlayScript> read = ParsePlayScript(script, "session.play");
        ASSERT_TRUE(read) << read.error();
        const PlayScript& parsed = *read;
        BackendOptions bo;
        bo.width = parsed.width;
        bo.height = parsed.height;
        bo.fixedDeltaTime = parsed.dt;
        HeadlessBackend headless;
        ASSERT_TRUE(FrameDriver(headless).Init(*s.world, bo));
        ASSERT_TRUE(s.trace.Open(*s.world, dir / "replayed.jsonl", error)) << error;
        EXPECT_EQ(RunPlayScript(*s.world, headless, parsed, parsed.dt), 0);
        s.trace.Close();
    }
    const std::vector<std::string> recorded = Lines(Slurp(dir / "recorded.jsonl"));
    const std::vector<std::string> replayed = Lines(Slurp(dir / "replayed.jsonl"));
    const std::string all = Slurp(dir / "recorded.jsonl");
    EXPECT_NE(all.find("\"kind\":\"click\",\"object\":\"buttonStart\""), std::string::npos);
    EXPECT_NE(all.find("\"object\":\"step1\",\"value\":true"), std::string::npos);
    ASSERT_EQ(recorded.size(), replayed.size());
    for (size_t i = 0; i < recorded.size(); ++i)
        EXPECT_EQ(recorded[i], replayed[i]) << "line " << i + 1;
}

#endif

}  // namespace
}  // namespace pr::app
