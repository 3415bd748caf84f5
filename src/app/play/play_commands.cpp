/*
 * Keeps the one table of play-script commands and the functions that look rows up in it.
 * ParseCommandLine matches the start of a line against the row names, stores a pointer to the row
 * in the PlayCommand and lets that row's parser read the arguments; the runner later calls the
 * row's run function through the same pointer. CommandNamed serves code that builds a command
 * without a text line, and CommandTableMarkdown prints the rows as documentation. The table is
 * constant and static, so those pointers stay valid while scripts play.
 */
#include "app/play/play_commands.h"

#include <stdexcept>

#include "app/play/play_command_rows.h"

namespace pr::app {

namespace {

using namespace commands;

// A name is one word, or two with a single blank between, because ParseCommandLine splits it at
// the first blank. Rows that take the same arguments share a parser (`press` and `tap` both use
// ParsePoint), so changing one can affect several commands. The first matching row wins: a
// one-word `expect` row placed above the two-word ones would hide them.
const ScriptCommand kCommands[] = {
    {"frames", "frames N", "runs N frames", ParseFrames, RunFrames},
    {"wait", "wait S", "runs S seconds of frames (rounded to whole frames)", ParseWait, RunWait},
    {"press", "press X Y [left|right|middle]",
     "moves the pointer to (X, Y), holds that mouse button down (left: the pointer), runs one "
     "frame",
     ParsePoint, RunPress},
    {"move", "move X Y", "moves the pointer (held or not), runs one frame", ParseMove, RunMove},
    {"drag", "drag DX DY N", "moves the pointer by (DX, DY) every frame for N frames", ParseDrag,
     RunDrag},
    {"release", "release [left|right|middle]", "lets that button go, runs one frame", ParseRelease,
     RunRelease},
    {"wheel", "wheel D",
     "turns the wheel by D (\"Mouse ScrollWheel\" reads D for that frame), runs one frame",
     ParseWheel, RunWheel},
    {"tap", "tap X Y [left|right|middle]", "`press` then `release` of that button: two frames",
     ParsePoint, RunTap},
    {"click", "click NAME",
     "runs frames until that button is active, interactable and its centre is on screen, then "
     "presses on its centre and releases on the next frame; fails (`expected a click on NAME, "
     "got ...`) when the button did not take the click, for instance because it slid from under "
     "the pointer",
     ParseClick, RunClick},
    {"key", "key NAME down|up|tap",
     "a key (`C`, `Space`, `Keypad0`, ...): down or up runs one frame, tap two", ParseKey, RunKey},
    {"until active", "until active NAME [S]",
     "runs frames until NAME is active in the hierarchy; fails after S seconds (default 30)",
     ParseUntilName, RunUntilActive},
    {"until log", "until log TEXT [S]",
     "runs frames until a message matching TEXT is logged; a last word that is a number is S",
     ParseUntilLog, RunUntilLog},
    {"expect active", "expect active NAME yes|no", "NAME is (not) active in the hierarchy",
     ParseExpectActive, RunExpectActive},
    {"expect log", "expect log TEXT", "a message matching TEXT has been logged", ParseExpectLog,
     RunExpectLog},
    {"until sound", "until sound NAME [S]",
     "runs frames until sound NAME starts; fails after S seconds (default 30)", ParseUntilName,
     RunUntilSound},
    {"expect sound", "expect sound NAME [N]",
     "sound NAME has started (exactly N times, when N is given; 0: not at all)", ParseExpectSound,
     RunExpectSound},
    {"expect value", "expect value NAME V [TOL]",
     "the slider's value, else the image's fill amount, else how much of its target a painter "
     "under NAME has painted (0 to 1), on NAME (TOL 0.0001)",
     ParseExpectNumber, RunExpectValue},
    {"expect position", "expect position NAME X Y Z [TOL]", "world position (TOL 0.001)",
     ParseExpectPoint, RunExpectPosition},
    {"expect localposition", "expect localposition NAME X Y Z [TOL]", "local position (TOL 0.001)",
     ParseExpectPoint, RunExpectLocalPosition},
    {"expect speed", "expect speed NAME V [TOL]",
     "playback speed of the animation controller on NAME", ParseExpectNumber, RunExpectSpeed},
    {"expect param", "expect param NAME P yes|no",
     "bool parameter P of the animation controller on NAME", ParseExpectParam, RunExpectParam},
    {"screenshot", "screenshot FILE",
     "writes the last frame as a PNG (the headless backend draws nothing: a note is printed and "
     "the script goes on; for pictures run the script without `--headless`, in a window, or "
     "offscreen where there is no display)",
     ParseScreenshot, RunScreenshot},
    {"auto", "auto pull|clean|strip|cut|peel|paint|complete|level",
     "plays one phase as a person would, until its end can be seen", ParseAuto, RunAuto},
};

// A first word that only starts commands ("until", "expect"), followed by none of theirs: the
// usage it gets lists them, in full or by their second words.
std::string GroupUsage(const std::string& first) {
    // The added blank keeps the match to whole words: "expect " starts "expect log", while "exp "
    // starts no row.
    const std::string prefix = first + " ";
    std::string usage;
    for (const ScriptCommand& row : kCommands) {
        const std::string_view name = row.name;
        if (name.substr(0, prefix.size()) != prefix) continue;
        // `expect` gives just the second words, "usage: expect active|log|sound|... ...", while
        // any other group joins its full usages, "usage: until active NAME [S] | until log TEXT
        // [S] | ...".
        if (first == "expect")
            usage.append(usage.empty() ? "" : "|").append(name.substr(prefix.size()));
        else
            usage.append(usage.empty() ? "" : " | ").append(row.usage);
    }
    // Empty means that no row starts with this word; ParseCommandLine then reports an unknown
    // command.
    if (usage.empty()) return {};
    return "usage: " + (first == "expect" ? prefix + usage + " ..." : usage);
}

std::string Escaped(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        // A bare '|' would end the markdown cell, so "yes|no" is written as "yes\|no".
        if (ch == '|') out += '\\';
        out += ch;
    }
    return out;
}

}  // namespace

std::span<const ScriptCommand> ScriptCommands() {
    return kCommands;
}

// Compares the whole name, so a two-word command has to be asked for with both words, as in "until
// log".
const ScriptCommand& CommandNamed(std::string_view name) {
    for (const ScriptCommand& row : kCommands)
        if (name == row.name) return row;
    throw std::logic_error("no play-script command \"" + std::string(name) + "\"");
}

// Needs at least one word, since w[0] is read unchecked; ParsePlayScript skips empty lines before
// it calls this. When the row's parser refuses the line, `c` already has its command set, so `c`
// is of use only after success.
Result<void> ParseCommandLine(const ScriptLine& line, PlayCommand& c) {
    const std::vector<std::string>& w = line.words;
    for (const ScriptCommand& row : kCommands) {
        const std::string_view name = row.name;
        // For "expect log" the blank is at 6, so w[0] is compared with "expect" and w[1] with
        // "log". The size test comes before w[1] is read, which lets a line of just "expect" fall
        // through to the usage text.
        const size_t blank = name.find(' ');
        const bool matches =
            blank == std::string_view::npos
                ? w[0] == name
                : w.size() >= 2 && w[0] == name.substr(0, blank) && w[1] == name.substr(blank + 1);
        if (!matches) continue;
        c.command = &row;
        return row.parse(line, c);
    }
    if (std::string usage = GroupUsage(w[0]); !usage.empty()) return Error{usage};
    return Error{"unknown command \"" + w[0] + "\""};
}

std::string CommandTableMarkdown() {
    std::string text = "| command | what it does |\n|---|---|\n";
    // Rows come out in table order, so moving a row in kCommands also moves it in the docs.
    for (const ScriptCommand& row : kCommands)
        text.append("| `")
            .append(Escaped(row.usage))
            .append("` | ")
            .append(Escaped(row.what))
            .append(" |\n");
    return text;
}

}  // namespace pr::app
