// Play scripts. Every line is parsed before the first frame runs, so that a typo at the end of a
// long script is reported at once; the runner (play_runner.h) then plays the commands.

#include "app/play_script.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/options.h"
#include "platform/backend/backend.h"
#include "platform/core/file_read.h"

namespace pr::app {

namespace {

using Op = PlayCommand::Op;

struct Line {
    std::vector<std::string> words;
    std::string afterTwoWords;  // raw text after the first two words (log texts)
};

// Splits on blanks; a word starting with '#' ends the line.
Line Split(const std::string& raw) {
    Line l;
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

bool Number(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0' && end != s.c_str() && std::isfinite(out);
}

bool Whole(const std::string& s, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return end && *end == '\0' && end != s.c_str() && errno != ERANGE;
}

// Frame counts and seconds: a count too large for its type would be cut silently, and a wait
// of 1e30 s would overflow to no frames at all.
const std::string kFramesRange =
    " (expected a whole number from 0 to " + std::to_string(kMaxScriptFrames) + ")";
const std::string kSecondsRange =
    " (expected seconds from 0 to " + std::to_string(long(kMaxScriptSeconds)) + ")";

bool FrameCount(const std::string& s, long minimum, long& out) {
    return Whole(s, out) && out >= minimum && out <= kMaxScriptFrames;
}

bool Seconds(const std::string& s, float& out) {
    return Number(s, out) && out >= 0 && out <= kMaxScriptSeconds;
}

class LineParser {
  public:
    LineParser(const Line& l, PlayCommand& c) : w_(l.words), rest_(l.afterTwoWords), c_(c) {}

    // Empty when the line is fine, else what is wrong with it.
    std::string Parse();

  private:
    std::string Counted(size_t min, size_t max, const char* usage) const {
        if (w_.size() < min || w_.size() > max) return std::string("usage: ") + usage;
        return {};
    }
    std::string Floats(size_t from, size_t n, const char* usage) {
        for (size_t i = 0; i < n; ++i)
            if (!Number(w_[from + i], (&c_.value.x)[i]))
                return "not a number: \"" + w_[from + i] + "\" (usage: " + usage + ")";
        return {};
    }
    std::string Tolerance(size_t at, float fallback) {
        c_.tolerance = fallback;
        if (w_.size() <= at) return {};
        if (!Number(w_[at], c_.tolerance) || c_.tolerance < 0)
            return "not a tolerance: \"" + w_[at] + "\"";
        return {};
    }
    std::string YesNo(const std::string& word) {
        if (word == "yes")
            c_.yes = true;
        else if (word == "no")
            c_.yes = false;
        else
            return "expected yes or no, got \"" + word + "\"";
        return {};
    }
    std::string Button(const std::string& word) {
        static const char* const kNames[] = {"left", "right", "middle"};
        for (int b = 0; b < 3; ++b)
            if (word == kNames[b]) {
                c_.button = b;
                return {};
            }
        return "expected left, right or middle, got \"" + word + "\"";
    }
    std::string ParseExpect();
    std::string ParseUntil();
    std::string ParseAuto();
    std::string ParseKey();

    const std::vector<std::string>& w_;
    const std::string& rest_;
    PlayCommand& c_;
};

std::string LineParser::Parse() {
    const std::string& cmd = w_[0];
    std::string e;
    if (cmd == "frames" || cmd == "wait") {
        if (!(e = Counted(2, 2, cmd == "frames" ? "frames N" : "wait S")).empty()) return e;
        if (cmd == "frames") {
            c_.op = Op::Frames;
            if (!FrameCount(w_[1], 0, c_.count))
                return "not a frame count: \"" + w_[1] + "\"" + kFramesRange;
        } else {
            c_.op = Op::Wait;
            if (!Seconds(w_[1], c_.seconds))
                return "not seconds: \"" + w_[1] + "\"" + kSecondsRange;
        }
        return {};
    }
    if (cmd == "move") {
        c_.op = Op::Move;
        if (!(e = Counted(3, 3, "move X Y")).empty()) return e;
        return Floats(1, 2, "move X Y");
    }
    if (cmd == "press" || cmd == "tap") {
        c_.op = cmd == "press" ? Op::Press : Op::Tap;
        const std::string usage = cmd + " X Y [left|right|middle]";
        if (!(e = Counted(3, 4, usage.c_str())).empty()) return e;
        if (!(e = Floats(1, 2, usage.c_str())).empty()) return e;
        return w_.size() == 4 ? Button(w_[3]) : std::string();
    }
    if (cmd == "wheel") {
        c_.op = Op::Wheel;
        if (!(e = Counted(2, 2, "wheel D")).empty()) return e;
        return Floats(1, 1, "wheel D");
    }
    if (cmd == "drag") {
        c_.op = Op::Drag;
        if (!(e = Counted(4, 4, "drag DX DY N")).empty()) return e;
        if (!(e = Floats(1, 2, "drag DX DY N")).empty()) return e;
        if (!FrameCount(w_[3], 1, c_.count))
            return "not a frame count: \"" + w_[3] + "\" (expected a whole number from 1 to " +
                   std::to_string(kMaxScriptFrames) + ")";
        return {};
    }
    if (cmd == "release") {
        c_.op = Op::Release;
        if (!(e = Counted(1, 2, "release [left|right|middle]")).empty()) return e;
        return w_.size() == 2 ? Button(w_[1]) : std::string();
    }
    if (cmd == "click") {
        c_.op = Op::Click;
        if (!(e = Counted(2, 2, "click NAME")).empty()) return e;
        c_.name = w_[1];
        return {};
    }
    if (cmd == "key") return ParseKey();
    if (cmd == "until") return ParseUntil();
    if (cmd == "expect") return ParseExpect();
    if (cmd == "screenshot") {
        c_.op = Op::Screenshot;
        if (!(e = Counted(2, 2, "screenshot FILE")).empty()) return e;
        c_.text = w_[1];
        return {};
    }
    if (cmd == "auto") return ParseAuto();
    return "unknown command \"" + cmd + "\"";
}

std::string LineParser::ParseKey() {
    c_.op = Op::Key;
    if (auto e = Counted(3, 3, "key NAME down|up|tap"); !e.empty()) return e;
    c_.key = KeyFromName(w_[1]);
    if (c_.key == Key::None) return "unknown key \"" + w_[1] + "\"";
    if (w_[2] == "down")
        c_.keyMode = PlayCommand::KeyMode::Down;
    else if (w_[2] == "up")
        c_.keyMode = PlayCommand::KeyMode::Up;
    else if (w_[2] == "tap")
        c_.keyMode = PlayCommand::KeyMode::Tap;
    else
        return "expected down, up or tap, got \"" + w_[2] + "\"";
    return {};
}

std::string LineParser::ParseUntil() {
    c_.seconds = 30;
    if (w_.size() >= 2 && w_[1] == "active") {
        c_.op = Op::UntilActive;
        if (auto e = Counted(3, 4, "until active NAME [S]"); !e.empty()) return e;
        c_.name = w_[2];
        if (w_.size() == 4 && !Seconds(w_[3], c_.seconds))
            return "not seconds: \"" + w_[3] + "\"" + kSecondsRange;
        return {};
    }
    if (w_.size() >= 2 && w_[1] == "log") {
        c_.op = Op::UntilLog;
        if (w_.size() < 3) return "usage: until log TEXT [S]";
        c_.text = rest_;
        // A last word that is a number, after at least one word of text, is the time limit.
        float s = 0;
        const size_t cut = rest_.find_last_of(" \t");
        if (cut != std::string::npos && Number(rest_.substr(cut + 1), s) && s >= 0) {
            if (s > kMaxScriptSeconds)
                return "not seconds: \"" + rest_.substr(cut + 1) + "\"" + kSecondsRange;
            c_.seconds = s;
            c_.text = rest_.substr(0, rest_.find_last_not_of(" \t", cut) + 1);
        }
        return {};
    }
    if (w_.size() >= 2 && w_[1] == "sound") {
        c_.op = Op::UntilSound;
        if (auto e = Counted(3, 4, "until sound NAME [S]"); !e.empty()) return e;
        c_.name = w_[2];
        if (w_.size() == 4 && !Seconds(w_[3], c_.seconds))
            return "not seconds: \"" + w_[3] + "\"" + kSecondsRange;
        return {};
    }
    return "usage: until active NAME [S] | until log TEXT [S] | until sound NAME [S]";
}

std::string LineParser::ParseExpect() {
    const std::string what = w_.size() >= 2 ? w_[1] : "";
    std::string e;
    if (what == "active") {
        c_.op = Op::ExpectActive;
        if (!(e = Counted(4, 4, "expect active NAME yes|no")).empty()) return e;
        c_.name = w_[2];
        return YesNo(w_[3]);
    }
    if (what == "log") {
        c_.op = Op::ExpectLog;
        if (w_.size() < 3) return "usage: expect log TEXT";
        c_.text = rest_;
        return {};
    }
    if (what == "sound") {
        c_.op = Op::ExpectSound;
        if (!(e = Counted(3, 4, "expect sound NAME [N]")).empty()) return e;
        c_.name = w_[2];
        c_.count = -1;
        if (w_.size() == 4 && (!Whole(w_[3], c_.count) || c_.count < 0))
            return "not a count of starts: \"" + w_[3] + "\"";
        return {};
    }
    if (what == "value" || what == "speed") {
        c_.op = what == "value" ? Op::ExpectValue : Op::ExpectSpeed;
        const std::string usage = "expect " + what + " NAME V [TOL]";
        if (!(e = Counted(4, 5, usage.c_str())).empty()) return e;
        c_.name = w_[2];
        if (!(e = Floats(3, 1, usage.c_str())).empty()) return e;
        return Tolerance(4, 1e-4f);
    }
    if (what == "position" || what == "localposition") {
        c_.op = what == "position" ? Op::ExpectPosition : Op::ExpectLocalPosition;
        const std::string usage = "expect " + what + " NAME X Y Z [TOL]";
        if (!(e = Counted(6, 7, usage.c_str())).empty()) return e;
        c_.name = w_[2];
        if (!(e = Floats(3, 3, usage.c_str())).empty()) return e;
        return Tolerance(6, 1e-3f);
    }
    if (what == "param") {
        c_.op = Op::ExpectParam;
        if (!(e = Counted(5, 5, "expect param NAME P yes|no")).empty()) return e;
        c_.name = w_[2];
        c_.text = w_[3];
        return YesNo(w_[4]);
    }
    return "usage: expect active|log|sound|value|position|localposition|speed|param ...";
}

std::string LineParser::ParseAuto() {
    c_.op = Op::Auto;
    if (auto e = Counted(2, 2, "auto pull|clean|strip|cut|peel|paint|complete|level"); !e.empty())
        return e;
    static const std::pair<const char*, AutoPhase> kPhases[] = {
        {"pull", AutoPhase::Pull},         {"clean", AutoPhase::Clean}, {"strip", AutoPhase::Strip},
        {"cut", AutoPhase::Cut},           {"peel", AutoPhase::Peel},   {"paint", AutoPhase::Paint},
        {"complete", AutoPhase::Complete}, {"level", AutoPhase::Level}};
    for (const auto& [word, phase] : kPhases)
        if (w_[1] == word) {
            c_.phase = phase;
            return {};
        }
    return "unknown phase \"" + w_[1] + "\"";
}

// `screen W H` and `dt S` configure the run; they are not commands.
std::string ParseSetting(const std::vector<std::string>& w, PlayScript& out) {
    if (w[0] == "screen") {
        long width = 0, height = 0;
        if (w.size() != 3 || !Whole(w[1], width) || !Whole(w[2], height))
            return "usage: screen W H";
        if (width < 16 || height < 16 || width > 16384 || height > 16384)
            return "screen size out of range 16..16384";
        out.width = static_cast<int>(width);
        out.height = static_cast<int>(height);
        return {};
    }
    float dt = 0;
    if (w.size() != 2 || !Number(w[1], dt)) return "usage: dt S";
    if (!(dt >= kMinFrameStep) || dt > 1) return "dt needs seconds from 0.0001 to 1";
    out.dt = dt;
    return {};
}

}  // namespace

std::string Printable(const std::string& text) {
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

bool ParsePlayScript(const std::string& text, const std::string& file, PlayScript& out,
                     std::string& error) {
    out = PlayScript{};
    out.file = file;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        const Line line = Split(raw);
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
            why = LineParser(line, c).Parse();
            if (why.empty()) out.commands.push_back(std::move(c));
        }
        if (!why.empty()) {
            // A line can be megabytes of one word: the message keeps its start and its end.
            if (why.size() > 300) why = why.substr(0, 200) + " ... " + why.substr(why.size() - 60);
            error = file + ":" + std::to_string(number) + ": " + Printable(why);
            return false;
        }
    }
    return true;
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
        std::string text, why;
        if (ReadWholeFile(options.play, kMaxScriptBytes, text, why) != FileFault::None) {
            std::fprintf(stderr, "%s:0: cannot read the play script: %s\n", name.c_str(),
                         why.c_str());
            exitStatus = 2;
            return std::nullopt;
        }
        std::string error;
        if (!ParsePlayScript(text, name, script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            exitStatus = 2;
            return std::nullopt;
        }
    } else if (options.autoplay) {
        script.file = kAutoplayScriptName;
        for (int level = 1; level <= options.levels; ++level) {
            PlayCommand c;
            c.op = PlayCommand::Op::Auto;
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
