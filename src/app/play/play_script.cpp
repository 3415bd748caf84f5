// Play scripts. Every line is parsed before the first frame runs, so that a typo at the end of a
// long script is reported at once; the runner (play_runner.h) then plays the commands. What each
// command takes and does is its row of the command table (play_commands.h).

#include "app/play/play_script.h"

#include <cstdio>
#include <sstream>

#include "app/options.h"
#include "app/play/play_commands.h"
#include "platform/backend/backend.h"
#include "platform/core/file_read.h"
#include "platform/core/message_text.h"

namespace pr::app {

namespace {

// Splits on blanks; a word starting with '#' ends the line.
ScriptLine Split(const std::string& raw) {
    ScriptLine l;
    std::istringstream in(raw);
    std::string w;
    while (in >> w) {
        if (w[0] == '#') break;
        l.words.push_back(w);
    }
    // The text of `until log` / `expect log` keeps its inner spacing and may hold '#'.
    size_t pos = 0;
    for (int skipped = 0; skipped < 2; ++skipped) {
        pos = raw.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) return l;
        pos = raw.find_first_of(" \t", pos);
        if (pos == std::string::npos) return l;
    }
    pos = raw.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return l;
    std::string rest = raw.substr(pos);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
        rest.pop_back();
    l.afterTwoWords = rest;
    return l;
}

// `screen W H` and `dt S` configure the run; they are not commands.
std::string ParseSetting(const std::vector<std::string>& w, PlayScript& out) {
    if (w[0] == "screen") {
        long width = 0, height = 0;
        if (w.size() != 3 || !ScriptWhole(w[1], width) || !ScriptWhole(w[2], height))
            return "usage: screen W H";
        if (width < 16 || height < 16 || width > 16384 || height > 16384)
            return "screen size out of range 16..16384";
        out.width = static_cast<int>(width);
        out.height = static_cast<int>(height);
        return {};
    }
    float dt = 0;
    if (w.size() != 2 || !ScriptNumber(w[1], dt)) return "usage: dt S";
    if (!(dt >= kMinFrameStep) || dt > 1) return "dt needs seconds from 0.0001 to 1";
    out.dt = dt;
    return {};
}

}  // namespace

std::string Printable(const std::string& text) {
    constexpr size_t kMost = 1000, kHead = 600, kTail = 350;
    if (text.size() > kMost)
        return Printable(text.substr(0, kHead)) + " ... " +
               Printable(text.substr(text.size() - kTail));
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x20 && b != 0x7f) {
            out += ch;
            continue;
        }
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", b);
        out += hex;
    }
    return out;
}

Result<PlayScript> ParsePlayScript(const std::string& text, const std::string& file) {
    PlayScript out;
    out.file = file;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        const ScriptLine line = Split(raw);
        if (line.words.empty()) continue;
        std::string why;
        const std::string& cmd = line.words[0];
        if (cmd == "screen" || cmd == "dt") {
            if (!out.commands.empty())
                why = cmd + " must come first, before any command";
            else
                why = ParseSetting(line.words, out);
        } else {
            PlayCommand c;
            c.line = number;
            if (const Result<void> parsed = ParseCommandLine(line, c); parsed)
                out.commands.push_back(std::move(c));
            else
                why = parsed.error();
        }
        if (!why.empty()) {
            // A line can be megabytes of one word: the message keeps its start and its end.
            why = Shortened(why);
            return Error{file + ":" + std::to_string(number) + ": " + Printable(why)};
        }
    }
    return out;
}

}  // namespace pr::app

// --- entry points ----------------------------------------------------------------------------

namespace pr::app {

std::optional<PlayScript> PlayScriptFor(const Options& options, BackendOptions& backend,
                                        int& exitStatus) {
    exitStatus = 0;
    PlayScript script;
    if (!options.play.empty()) {
        const std::string name = options.play.string();
        const Result<std::string, FileReadFault> text =
            ReadWholeFile(options.play, kMaxScriptBytes);
        if (!text) {
            std::fprintf(stderr, "%s:0: cannot read the play script: %s\n", name.c_str(),
                         text.fault().why.c_str());
            exitStatus = 2;
            return std::nullopt;
        }
        Result<PlayScript> parsed = ParsePlayScript(*text, name);
        if (!parsed) {
            std::fprintf(stderr, "%s\n", parsed.error().c_str());
            exitStatus = 2;
            return std::nullopt;
        }
        script = *std::move(parsed);
    } else if (options.autoplay) {
        script.file = kAutoplayScriptName;
        for (int level = 1; level <= options.levels; ++level) {
            PlayCommand c;
            c.command = &CommandNamed("auto");
            c.phase = AutoPhase::Level;
            c.line = level;
            script.commands.push_back(c);
        }
    } else {
        return std::nullopt;
    }
    if (script.width > 0) {
        backend.width = script.width;
        backend.height = script.height;
    }
    if (script.dt > 0) backend.fixedDeltaTime = script.dt;
    backend.pace = false;
    return script;
}

}  // namespace pr::app
