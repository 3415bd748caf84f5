// Play script lines as the parser reads them, and the FILE:LINE message of a line it refuses.

#include "app/play/play_script.h"

#include <gtest/gtest.h>

#include <string>

#include "app/backend/frame_driver.h"
#include "app/play/play_commands.h"
#include "app/play/play_runner.h"
#include "platform/backend/headless.h"
#include "platform/services/audio/audio_system.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"

namespace pr::app {
namespace {

// Parses a single line that must yield exactly one command. On failure it returns a default
// command, so the caller's own checks still run. A settings line such as "dt 0.02" would fail
// here, since it adds no command.
PlayCommand One(const std::string& line) {
    const Result<PlayScript> script = ParsePlayScript(line + "\n", "t.play");
    EXPECT_TRUE(script) << line << ": " << script.error();
    if (!script) return PlayCommand{};
    EXPECT_EQ(script->commands.size(), 1u) << line;
    return script->commands.empty() ? PlayCommand{} : script->commands.front();
}

// Returns the full message, file and line prefix included, so that callers can compare it word for
// word.
std::string ErrorOf(const std::string& text) {
    const Result<PlayScript> script = ParsePlayScript(text, "t.play");
    EXPECT_FALSE(script) << text;
    return script.error();
}

TEST(PlayScriptParse, EachCommandReadsItsArguments) {
    // Every row states a value for all the fields, so a command that writes into a field it has no
    // use for fails as well as one that misreads its arguments.
    struct Case {
        std::string line;
        std::string command;
        // Object and sound names land in name; file paths, log text and the parameter of "expect
        // param" land in text. For log text the words are kept as written, inner double blanks and
        // # included, while "frames 3   # a comment" loses its comment.
        std::string name, text;
        // Numbers fill the vector from x onward: "wheel -1.5" gives {-1.5, 0, 0}, "press 10 20"
        // gives {10, 20, 0}, and a position uses all three.
        Vector3 value;
        // Holds the frames of "frames" and "drag", or the number of starts for "expect sound".
        // There -1 means that no number was given, which differs from an explicit 0.
        long count;
        // The until commands wait 30 seconds unless the line ends in a number. That also holds for
        // log text: "until log  two  spaces # kept 2.5" splits off 2.5 as the limit. "expect log
        // Vib: 1" has no limit, so its 1 stays part of the text.
        float seconds;
    };
    const Case cases[] = {
        {"frames 30", "frames", "", "", {}, 30, 0},
        {"wait 1.5", "wait", "", "", {}, 0, 1.5f},
        {"press 10 20", "press", "", "", {10, 20, 0}, 0, 0},
        {"move -4 5.5", "move", "", "", {-4, 5.5f, 0}, 0, 0},
        {"tap 1 2", "tap", "", "", {1, 2, 0}, 0, 0},
        {"drag 0 -300 12", "drag", "", "", {0, -300, 0}, 12, 0},
        {"release", "release", "", "", {}, 0, 0},
        {"wheel -1.5", "wheel", "", "", {-1.5f, 0, 0}, 0, 0},
        {"click buttonStart", "click", "buttonStart", "", {}, 0, 0},
        {"screenshot out/a.png", "screenshot", "", "out/a.png", {}, 0, 0},
        {"until active step1", "until active", "step1", "", {}, 0, 30},
        {"until active step1 4", "until active", "step1", "", {}, 0, 4},
        {"until log Publisher SDK initialised",
         "until log",
         "",
         "Publisher SDK initialised",
         {},
         0,
         30},
        {"until log  two  spaces # kept 2.5", "until log", "", "two  spaces # kept", {}, 0, 2.5f},
        {"expect log Vib: 1", "expect log", "", "Vib: 1", {}, 0, 0},
        {"until sound chime", "until sound", "chime", "", {}, 0, 30},
        {"until sound chime 2", "until sound", "chime", "", {}, 0, 2},
        {"expect sound pull", "expect sound", "pull", "", {}, -1, 0},
        {"expect sound pull 10", "expect sound", "pull", "", {}, 10, 0},
        {"expect value progress 0.25", "expect value", "progress", "", {0.25f, 0, 0}, 0, 0},
        {"expect speed animBrush 1", "expect speed", "animBrush", "", {1, 0, 0}, 0, 0},
        {"expect position pipe 1 2 3", "expect position", "pipe", "", {1, 2, 3}, 0, 0},
        {"expect localposition a/b 0 -1 0.5",
         "expect localposition",
         "a/b",
         "",
         {0, -1, 0.5f},
         0,
         0},
        {"expect param animBrush Start yes", "expect param", "animBrush", "Start", {}, 0, 0},
        {"frames 3   # a comment", "frames", "", "", {}, 3, 0},
    };
    for (const Case& c : cases) {
        const PlayCommand got = One(c.line);
        // Must stop the test here, because the next line reads through the pointer.
        ASSERT_NE(got.command, nullptr) << c.line;
        EXPECT_EQ(got.command->name, c.command) << c.line;
        EXPECT_EQ(got.line, 1) << c.line;
        EXPECT_EQ(got.name, c.name) << c.line;
        EXPECT_EQ(got.text, c.text) << c.line;
        EXPECT_FLOAT_EQ(got.value.x, c.value.x) << c.line;
        EXPECT_FLOAT_EQ(got.value.y, c.value.y) << c.line;
        EXPECT_FLOAT_EQ(got.value.z, c.value.z) << c.line;
        EXPECT_EQ(got.count, c.count) << c.line;
        EXPECT_FLOAT_EQ(got.seconds, c.seconds) << c.line;
    }
}

// Covers the fields the table above leaves out. Without an explicit tolerance a value is compared
// within 1e-4 and a position within 1e-3. Buttons are numbered 0 left, 1 right and 2 middle, with
// left used when the line names none.
TEST(PlayScriptParse, FlagsKeysPhasesAndTolerances) {
    EXPECT_TRUE(One("expect active step1 yes").yes);
    EXPECT_FALSE(One("expect active step1 no").yes);
    EXPECT_FLOAT_EQ(One("expect value v 1").tolerance, 1e-4f);
    EXPECT_FLOAT_EQ(One("expect value v 1 0.5").tolerance, 0.5f);
    EXPECT_FLOAT_EQ(One("expect position p 1 2 3").tolerance, 1e-3f);
    const PlayCommand key = One("key C down");
    EXPECT_EQ(key.key, Key::C);
    EXPECT_EQ(key.keyMode, PlayCommand::KeyMode::Down);
    EXPECT_EQ(One("key P tap").keyMode, PlayCommand::KeyMode::Tap);
    EXPECT_EQ(One("press 1 2").button, 0);
    EXPECT_EQ(One("press 1 2 right").button, 1);
    EXPECT_EQ(One("release middle").button, 2);
    EXPECT_EQ(One("tap 1 2 left").button, 0);
    EXPECT_EQ(One("auto peel").phase, AutoPhase::Peel);
    EXPECT_EQ(One("auto level").phase, AutoPhase::Level);
}

TEST(PlayScriptParse, SettingsComeFirstAndCommandsKeepTheirLineNumbers) {
    const Result<PlayScript> parsed =
        ParsePlayScript("# header\nscreen 320 480\ndt 0.02\n\nframes 1\n  \ntap 1 1\n", "t.play");
    ASSERT_TRUE(parsed) << parsed.error();
    const PlayScript& script = *parsed;
    EXPECT_EQ(script.file, "t.play");
    EXPECT_EQ(script.width, 320);
    EXPECT_EQ(script.height, 480);
    EXPECT_FLOAT_EQ(script.dt, 0.02f);
    // The screen and dt lines go into the script's own fields and are not commands.
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].line, 5);
    EXPECT_EQ(script.commands[1].line, 7);

    // An empty file is a valid script. Width and dt stay at -1, which marks them as not set by the
    // script.
    const Result<PlayScript> empty = ParsePlayScript("", "e.play");
    ASSERT_TRUE(empty);
    const PlayScript& plain = *empty;
    EXPECT_EQ(plain.width, -1);
    EXPECT_EQ(plain.dt, -1);
    EXPECT_TRUE(plain.commands.empty());
}

TEST(PlayScriptParse, ABadLineNamesFileLineAndWhatIsWrong) {
    // Shared tail of the frame count messages. "drag" spells out its own, because its range starts
    // at 1 and not 0.
    const std::string kFrames = " (expected a whole number from 0 to 10000000)";
    const std::string kSeconds = " (expected seconds from 0 to 86400)";
    // Besides plain typing mistakes the rows probe the limits: 10000001 is one past the largest
    // frame count, 86401 one past the largest number of seconds, and 9223372036854775808 one more
    // than a signed 64-bit integer can hold. A number that is too large must be refused, not
    // wrapped or clamped.
    struct Case {
        std::string text, error;
    };
    // Some messages depend on how far the parser got. "dt 0" is a number outside the range and
    // gets the range, while "dt fast" is no number and gets the usage. "until log Some text 1e30"
    // is refused because its last word reads as a number and so counts as the time limit. "until
    // later" matches no until command, so the usage of all three is listed.
    const Case cases[] = {
        {"jump 1\n", "t.play:1: unknown command \"jump\""},
        // a control character is shown, not sent to the terminal
        {"\x1b[2Jjump\x7f 1\n", "t.play:1: unknown command \"\\x1B[2Jjump\\x7F\""},
        {"frames 1\nframes x\n", "t.play:2: not a frame count: \"x\"" + kFrames},
        {"frames -2\n", "t.play:1: not a frame count: \"-2\"" + kFrames},
        {"frames 10000001\n", "t.play:1: not a frame count: \"10000001\"" + kFrames},
        {"frames 99999999999999999999999\n",
         "t.play:1: not a frame count: \"99999999999999999999999\"" + kFrames},
        {"wait -1\n", "t.play:1: not seconds: \"-1\"" + kSeconds},
        {"wait 1e30\n", "t.play:1: not seconds: \"1e30\"" + kSeconds},
        {"until active a 1e30\n", "t.play:1: not seconds: \"1e30\"" + kSeconds},
        {"until sound pull 86401\n", "t.play:1: not seconds: \"86401\"" + kSeconds},
        {"until log Some text 1e30\n", "t.play:1: not seconds: \"1e30\"" + kSeconds},
        {"press 1\n", "t.play:1: usage: press X Y [left|right|middle]"},
        {"tap 1 inf\n", "t.play:1: not a number: \"inf\" (usage: tap X Y [left|right|middle])"},
        {"wheel\n", "t.play:1: usage: wheel D"},
        {"drag 1 1 0\n",
         "t.play:1: not a frame count: \"0\" (expected a whole number from 1 to 10000000)"},
        {"drag 1 1 9223372036854775808\n",
         "t.play:1: not a frame count: \"9223372036854775808\" (expected a whole number from 1 "
         "to 10000000)"},
        {"release now\n", "t.play:1: expected left, right or middle, got \"now\""},
        {"key C sideways\n", "t.play:1: expected down, up or tap, got \"sideways\""},
        {"key Nope tap\n", "t.play:1: unknown key \"Nope\""},
        {"until active\n", "t.play:1: usage: until active NAME [S]"},
        {"until log\n", "t.play:1: usage: until log TEXT [S]"},
        {"until sound\n", "t.play:1: usage: until sound NAME [S]"},
        {"until later\n",
         "t.play:1: usage: until active NAME [S] | until log TEXT [S] | until sound NAME [S]"},
        {"expect sound\n", "t.play:1: usage: expect sound NAME [N]"},
        {"expect sound pull -1\n", "t.play:1: not a count of starts: \"-1\""},
        {"expect sound pull 99999999999999999999\n",
         "t.play:1: not a count of starts: \"99999999999999999999\""},
        {"expect active a maybe\n", "t.play:1: expected yes or no, got \"maybe\""},
        {"expect value v 1 -1\n", "t.play:1: not a tolerance: \"-1\""},
        {"expect colour v\n",
         "t.play:1: usage: expect active|log|sound|value|position|localposition|speed|param ..."},
        {"auto nap\n", "t.play:1: unknown phase \"nap\""},
        {"frames 1\nscreen 320 480\n", "t.play:2: screen must come first, before any command"},
        {"screen 8 8\n", "t.play:1: screen size out of range 16..16384"},
        {"screen 320\n", "t.play:1: usage: screen W H"},
        {"dt 0\n", "t.play:1: dt needs seconds from 0.0001 to 1"},
        {"dt 1e-9\n", "t.play:1: dt needs seconds from 0.0001 to 1"},
        {"dt fast\n", "t.play:1: usage: dt S"},
    };
    // Whole messages are compared, so rewording one in the parser means changing its row here.
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;

    // 1 << 20 is 1048576 characters. The message must still begin with the right line and the
    // start of the word, yet stay within 320 characters in total.
    const std::string word(1 << 20, 'w');  // a megabyte of one word: a short message still
    const std::string error = ErrorOf("frames 1\n" + word + " 1\n");
    // rfind with position 0 can match only at the very start, so this tests for a prefix. The
    // failure output is cut to 100 characters in case the message is huge.
    EXPECT_EQ(error.rfind("t.play:2: unknown command \"wwww", 0), 0u) << error.substr(0, 100);
    EXPECT_LE(error.size(), 320u);
}

// A script's wheel turn lasts one frame; a held button stays held through later commands.
TEST(PlayScriptRun, TheWheelMovesForOneFrameAndButtonsStayHeld) {
    World world;
    world.MakeCurrent();
    HeadlessBackend backend;
    FrameDriver frames(backend);
    ASSERT_TRUE(frames.Init(world, {}));
    const Result<PlayScript> s = ParsePlayScript("press 5 6 right\nwheel 2\n", "t.play");
    ASSERT_TRUE(s) << s.error();
    PlayRunner runner(world, frames, 0.02f, "t.play");
    ASSERT_EQ(runner.Run(*s), 0);
    // Run returns right after the wheel's own frame, so the axis still shows the 2 from that
    // frame.
    EXPECT_EQ(world.input().GetAxis("Mouse ScrollWheel"), 2);
    EXPECT_TRUE(world.input().GetMouseButton(1));
    EXPECT_FALSE(world.input().GetMouseButton(0));
    // One more frame without any command clears the wheel, but the right button stays down because
    // no release was played.
    runner.RunFrame();
    EXPECT_EQ(world.input().GetAxis("Mouse ScrollWheel"), 0);
    EXPECT_TRUE(world.input().GetMouseButton(1));
}

// Sound commands count the starts of one name after the last one they matched.
class Hum : public Component {
  protected:
    // Starts the sound on each update, so the number of starts equals the number of frames run.
    void OnUpdate() override { Sound::Play("hum"); }
};

TEST(PlayScriptRun, SoundCommandsCountStartsSinceTheirLastMatch) {
    World world;
    world.MakeCurrent();
    world.types().Register<Hum>("Hum");
    world.audio().AddClip("hum", {0.1f}, 44100);
    world.CreateObject("hum").AddComponent<Hum>();
    HeadlessBackend backend;
    FrameDriver frames(backend);
    ASSERT_TRUE(frames.Init(world, {}));
    // A match uses up what it counted. After 3 frames "expect sound hum 3" takes all three starts,
    // leaving 0. Without a number it takes one start, so two such lines use up 2 frames. "until
    // sound hum" takes the start it waited for. A given number must match exactly: 2 starts do not
    // satisfy 1. "other" never plays, so its until runs out after 0.1 s and fails.
    struct Case {
        const char* script;
        int status;
    } cases[] = {
        {"frames 3\nexpect sound hum 3\nexpect sound hum 0\nexpect sound other 0\n", 0},
        {"frames 2\nexpect sound hum\nexpect sound hum\nexpect sound hum 0\n", 0},
        {"until sound hum 1\nexpect sound hum 0\nframes 1\nexpect sound hum 1\n", 0},
        {"frames 2\nexpect sound hum 1\n", 1},
        {"until sound other 0.1\n", 1},
    };
    // The world and its humming object are shared by the cases, while each case gets a fresh
    // runner. No frame passes between runs, so no starts pile up from one case to the next.
    for (const Case& c : cases) {
        const Result<PlayScript> s = ParsePlayScript(c.script, "t.play");
        ASSERT_TRUE(s) << s.error();
        PlayRunner runner(world, frames, 0.02f, "t.play");
        EXPECT_EQ(runner.Run(*s), c.status) << c.script;
    }
}

}  // namespace
}  // namespace pr::app
