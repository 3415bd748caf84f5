// How each play-script command reads its line: the parse column of the command table.

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "app/play/play_command_rows.h"
#include "app/play/play_commands.h"
#include "app/play/play_script.h"

namespace pr::app {

namespace {

// Frame counts and seconds: a count too large for its type would be cut silently, and a wait
// of 1e30 s would overflow to no frames at all.
std::string FramesRange(long minimum) {
    return " (expected a whole number from " + std::to_string(minimum) + " to " +
           std::to_string(kMaxScriptFrames) + ")";
}
// The limit is cut to a whole number for the message, so a fraction in kMaxScriptSeconds would not
// show.
const std::string kSecondsRange =
    " (expected seconds from 0 to " + std::to_string(long(kMaxScriptSeconds)) + ")";

// `out` is written even when the number is refused, so use it only after true.
bool FrameCount(const std::string& s, long minimum, long& out) {
    return ScriptWhole(s, out) && out >= minimum && out <= kMaxScriptFrames;
}

// ScriptNumber has already refused nan and infinity, so the two comparisons see only finite
// values. Zero is allowed.
bool Seconds(const std::string& s, float& out) {
    return ScriptNumber(s, out) && out >= 0 && out <= kMaxScriptSeconds;
}

// The words of one line and the command they fill, with the checks most commands share; each
// says what is wrong, if anything.
class Args {
  public:
    // Holds references to the line and the command and copies neither, so an Args must not outlive
    // the parser call that made it.
    Args(const ScriptLine& l, PlayCommand& c) : w(l.words), rest(l.afterTwoWords), c(c) {}

    // `min` and `max` count the command word too: `wait 2` is two words. Call this before Floats
    // or YesNo, whose callers index the words without looking at the size.
    Result<void> Counted(size_t min, size_t max) const {
        if (w.size() < min || w.size() > max) return Error{std::string("usage: ") + Usage()};
        return {};
    }
    // Reads words `from` to `from + n - 1` into value.x, then y, then z, so `n` may be at most 3.
    // For `expect position NAME X Y Z` that is from 3, n 3. The components before a bad word are
    // already overwritten when the error returns.
    Result<void> Floats(size_t from, size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (!ScriptNumber(w[from + i], (&c.value.x)[i]))
                return Error{"not a number: \"" + w[from + i] + "\" (usage: " + Usage() + ")"};
        return {};
    }
    // The word is optional: without it the fallback stands. Zero is accepted and then demands an
    // exact match, because the run step compares with <=.
    Result<void> Tolerance(size_t at, float fallback) {
        c.tolerance = fallback;
        if (w.size() <= at) return {};
        if (!ScriptNumber(w[at], c.tolerance) || c.tolerance < 0)
            return Error{"not a tolerance: \"" + w[at] + "\""};
        return {};
    }
    Result<void> YesNo(const std::string& word) {
        if (word == "yes")
            c.yes = true;
        else if (word == "no")
            c.yes = false;
        else
            return Error{"expected yes or no, got \"" + word + "\""};
        return {};
    }
    // Without the word the button stays as PlayCommand sets it, 0 for left. The index in kNames is
    // the button number, so the order of the names matters.
    Result<void> Button(size_t at) {
        if (w.size() <= at) return {};
        static const char* const kNames[] = {"left", "right", "middle"};
        for (int b = 0; b < 3; ++b)
            if (w[at] == kNames[b]) {
                c.button = b;
                return {};
            }
        return Error{"expected left, right or middle, got \"" + w[at] + "\""};
    }
    // Without the word the limit is 30 s, and a given one has to pass the same range check as
    // `wait`.
    Result<void> TimeLimit(size_t at) {
        c.seconds = 30;
        if (w.size() > at && !Seconds(w[at], c.seconds))
            return Error{"not seconds: \"" + w[at] + "\"" + kSecondsRange};
        return {};
    }
    // The command's table row must be set before its parser runs, since the error texts read the
    // usage through it.
    const char* Usage() const { return c.command->usage; }

    const std::vector<std::string>& w;
    const std::string& rest;
    PlayCommand& c;
};

// Runs `all` in turn and stops at the first that says something is wrong.
template <class... F>
Result<void> First(F&&... all) {
    // Starts as success, and a Result is false once it holds an error. The fold runs left to right
    // and calls nothing after the first error. That is why the checks come as lambdas: Floats may
    // index its words only once Counted has passed.
    Result<void> e;
    ((e ? (void)(e = all()) : (void)0), ...);
    return e;
}

// click NAME, screenshot FILE
Result<void> OneWord(const ScriptLine& l, PlayCommand& c, std::string& into) {
    // `into` is a field of `c`, picked by the caller. Exactly one argument is taken, so a further
    // word gives the usage error.
    Args a(l, c);
    if (auto e = a.Counted(2, 2); !e) return e;
    into = a.w[1];
    return {};
}

}  // namespace

// The whole text has to be a number: `end` must have moved (refuses an empty word) and reached the
// terminator (refuses "3px"). strtof also reads "nan" and "inf" and turns 1e999 into infinity;
// isfinite refuses these.
bool ScriptNumber(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end && *end == '\0' && end != s.c_str() && std::isfinite(out);
}

// strtol sets errno on overflow but does not clear it on success, so it is zeroed first; otherwise
// an earlier ERANGE would refuse a good number. "12.5" fails because reading stops at the point.
bool ScriptWhole(const std::string& s, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    return end && *end == '\0' && end != s.c_str() && errno != ERANGE;
}

namespace commands {

Result<void> ParseFrames(const ScriptLine& l, PlayCommand& c) {
    Args a(l, c);
    if (auto e = a.Counted(2, 2); !e) return e;
    // Zero is a valid count here: the step then ends without running a frame.
    if (!FrameCount(a.w[1], 0, c.count))
        return Error{"not a frame count: \"" + a.w[1] + "\"" + FramesRange(0)};
    return {};
}

Result<void> ParseWait(const ScriptLine& l, PlayCommand& c) {
    Args a(l, c);
    if (auto e = a.Counted(2, 2); !e) return e;
    if (!Seconds(a.w[1], c.seconds))
        return Error{"not seconds: \"" + a.w[1] + "\"" + kSecondsRange};
    return {};
}

// press, tap: X Y [button]
Result<void> ParsePoint(const ScriptLine& l, PlayCommand& c) {
    // X and Y go to value.x and value.y, and z is not used. The button is word 3, after both
    // coordinates.
    Args a(l, c);
    return First([&] { return a.Counted(3, 4); }, [&] { return a.Floats(1, 2); },
                 [&] { return a.Button(3); });
}

Result<void> ParseMove(const ScriptLine& l, PlayCommand& c) {
    Args a(l, c);
    return First([&] { return a.Counted(3, 3); }, [&] { return a.Floats(1, 2); });
}

Result<void> ParseDrag(const ScriptLine& l, PlayCommand& c) {
    Args a(l, c);
    if (auto e = First([&] { return a.Counted(4, 4); }, [&] { return a.Floats(1, 2); }); !e)
        return e;
    // X and Y are the move for each frame, not the whole way: `drag 2 0 10` moves the pointer by
    // 20 in all. At least one frame is needed, or the drag would not move.
    if (!FrameCount(a.w[3], 1, c.count))
        return Error{"not a frame count: \"" + a.w[3] + "\"" + FramesRange(1)};
    return {};
}

Result<void> ParseRelease(const ScriptLine& l, PlayCommand& c) {
    Args a(l, c);
    return First([&] { return a.Counted(1, 2); }, [&] { return a.Button(1); });
}

// The amount goes to value.x, where RunWheel reads it.
Result<void> ParseWheel(const ScriptLine& l, PlayCommand& c) {
    Args a(l, c);
    return First([&] { return a.Counted(2, 2); }, [&] { return a.Floats(1, 1); });
}

Result<void> ParseClick(const ScriptLine& l, PlayCommand& c) {
    return OneWord(l, c, c.name);
}

Result<void> ParseScreenshot(const ScriptLine& l, PlayCommand& c) {
    return OneWord(l, c, c.text);
}

Result<void> ParseKey(const ScriptLine& l, PlayCommand& c) {
    Args a(l, c);
    if (auto e = a.Counted(3, 3); !e) return e;
    c.key = KeyFromName(a.w[1]);
    // Key::None doubles as the answer for an unknown name, so it cannot be asked for in a script.
    if (c.key == Key::None) return Error{"unknown key \"" + a.w[1] + "\""};
    static const std::pair<const char*, PlayCommand::KeyMode> kModes[] = {
        {"down", PlayCommand::KeyMode::Down},
        {"up", PlayCommand::KeyMode::Up},
        {"tap", PlayCommand::KeyMode::Tap}};
    for (const auto& [word, mode] : kModes)
        if (a.w[2] == word) {
            c.keyMode = mode;
            return {};
        }
    return Error{"expected down, up or tap, got \"" + a.w[2] + "\""};
}

// until active NAME [S], until sound NAME [S]
Result<void> ParseUntilName(const ScriptLine& l, PlayCommand& c) {
    Args a(l, c);
    if (auto e = a.Counted(3, 4); !e) return e;
    c.name = a.w[2];
    return a.TimeLimit(3);
}

Result<void> ParseUntilLog(const ScriptLine& l, PlayCommand& c) {
    Args a(l, c);
    c.seconds = 30;
    // Three words are `until`, `log` and at least one word of text.
    if (a.w.size() < 3) return Error{std::string("usage: ") + a.Usage()};
    c.text = a.rest;
    // A last word that is a number, after at least one word of text, is the time limit.
    float s = 0;
    // A text of one word has no blank, so `until log 5` waits for the text "5" and keeps the 30 s.
    const size_t cut = a.rest.find_last_of(" \t");
    // `until log step 2 10` waits 10 s for "step 2", while `until log step 2` waits 2 s for
    // "step". A text that ends in a number therefore needs a limit after it. A negative last word
    // stays part of the text.
    if (cut != std::string::npos && ScriptNumber(a.rest.substr(cut + 1), s) && s >= 0) {
        // A number above the range is an error and not text, so an overlong limit is reported
        // instead of being searched for in the log.
        if (s > kMaxScriptSeconds)
            return Error{"not seconds: \"" + a.rest.substr(cut + 1) + "\"" + kSecondsRange};
        c.seconds = s;
        // Searching back from the blank drops the whole run of blanks before the limit, not just
        // one.
        c.text = a.rest.substr(0, a.rest.find_last_not_of(" \t", cut) + 1);
    }
    return {};
}

Result<void> ParseExpectActive(const ScriptLine& l, PlayCommand& c) {
    Args a(l, c);
    if (auto e = a.Counted(4, 4); !e) return e;
    c.name = a.w[2];
    return a.YesNo(a.w[3]);
}

Result<void> ParseExpectLog(const ScriptLine& l, PlayCommand& c) {
    Args a(l, c);
    if (a.w.size() < 3) return Error{std::string("usage: ") + a.Usage()};
    // The raw text is kept whole. Unlike in `until log`, a number at its end belongs to the text,
    // as there is no time limit here.
    c.text = a.rest;
    return {};
}

Result<void> ParseExpectSound(const ScriptLine& l, PlayCommand& c) {
    Args a(l, c);
    if (auto e = a.Counted(3, 4); !e) return e;
    c.name = a.w[2];
    c.count = -1;
    // A typed negative is refused, which keeps -1 free to mean that no count was given. `expect
    // sound NAME 0` is valid and demands no new start.
    if (a.w.size() == 4 && (!ScriptWhole(a.w[3], c.count) || c.count < 0))
        return Error{"not a count of starts: \"" + a.w[3] + "\""};
    return {};
}

// expect value|speed NAME V [TOL]
Result<void> ParseExpectNumber(const ScriptLine& l, PlayCommand& c) {
    Args a(l, c);
    if (auto e = a.Counted(4, 5); !e) return e;
    c.name = a.w[2];
    if (auto e = a.Floats(3, 1); !e) return e;
    // The single number sits in value.x, and a fifth word replaces the tolerance of 0.0001.
    return a.Tolerance(4, 1e-4f);
}

// expect position|localposition NAME X Y Z [TOL]
Result<void> ParseExpectPoint(const ScriptLine& l, PlayCommand& c) {
    Args a(l, c);
    if (auto e = a.Counted(6, 7); !e) return e;
    c.name = a.w[2];
    if (auto e = a.Floats(3, 3); !e) return e;
    // The tolerance holds for each axis and is by default ten times wider than for a single
    // number.
    return a.Tolerance(6, 1e-3f);
}

Result<void> ParseExpectParam(const ScriptLine& l, PlayCommand& c) {
    Args a(l, c);
    if (auto e = a.Counted(5, 5); !e) return e;
    // Word 2 is the object and word 3 its parameter; RunExpectParam relies on name and text being
    // filled this way round.
    c.name = a.w[2];
    c.text = a.w[3];
    return a.YesNo(a.w[4]);
}

Result<void> ParseAuto(const ScriptLine& l, PlayCommand& c) {
    Args a(l, c);
    if (auto e = a.Counted(2, 2); !e) return e;
    static const std::pair<const char*, AutoPhase> kPhases[] = {
        {"pull", AutoPhase::Pull},         {"clean", AutoPhase::Clean}, {"strip", AutoPhase::Strip},
        {"cut", AutoPhase::Cut},           {"peel", AutoPhase::Peel},   {"paint", AutoPhase::Paint},
        {"complete", AutoPhase::Complete}, {"level", AutoPhase::Level}};
    // A phase missing from this table cannot be reached from a script, so a new AutoPhase value
    // needs a row here.
    for (const auto& [word, phase] : kPhases)
        if (a.w[1] == word) {
            c.phase = phase;
            return {};
        }
    return Error{"unknown phase \"" + a.w[1] + "\""};
}

}  // namespace commands
}  // namespace pr::app
