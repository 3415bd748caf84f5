// Play scripts. Every line is parsed before the first frame runs, so that a typo at the end of a
// long script is reported at once; then the commands drive the frames one by one.

#include "app/play_script.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "app/autoplay.h"
#include "app/input_recorder.h"
#include "app/options.h"
#include "app/scene_watcher.h"
#include "game/main_manager.h"
#include "platform/animation/animator.h"
#include "platform/backend/backend.h"
#include "platform/file_read.h"
#include "platform/type_registry.h"
#include "platform/ui/widgets.h"
#include "platform/world.h"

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
            error = file + ":" + std::to_string(number) + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace pr::app

// --- running ---------------------------------------------------------------------------------

namespace pr::app {

namespace {

std::string Num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

std::string Vec(Vector3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return text;
}

bool Near(float a, float b, float tol) {
    return std::fabs(a - b) <= tol;
}

bool Near(Vector3 a, Vector3 b, float tol) {
    return Near(a.x, b.x, tol) && Near(a.y, b.y, tol) && Near(a.z, b.z, tol);
}

long FramesFor(float seconds, float dt) {
    return static_cast<long>(std::lround(seconds / dt));
}

const Canvas* CanvasOf(const GameObject& o) {
    for (const GameObject* a = &o; a; a = a->parent())
        if (const Canvas* c = a->GetComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace

PlayRunner::PlayRunner(World& world, Backend& backend, float dt, std::string file)
    : world_(world), backend_(backend), dt_(dt), file_(std::move(file)) {
    keys_.fill(-1);
}

bool PlayRunner::Frame() {
    if (ended_) return false;
    if (watcher_) watcher_->Poll(world_);
    if (recorder_) recorder_->BeforePoll(world_.input());
    if (!backend_.PollEvents(world_)) {
        ended_ = true;
        return false;
    }
    ApplyInput();
    if (recorder_) recorder_->BeforeStep(world_.input());
    world_.Step(dt_);
    backend_.Render(world_);
    if (world_.quitRequested()) ended_ = true;
    return true;
}

void PlayRunner::ApplyInput() {
    InputState& in = world_.input();
    in.SetPointer(pointer_);
    for (int b = 0; b < 3; ++b) in.SetButton(b, held_[size_t(b)]);
    for (size_t k = 0; k < keys_.size(); ++k)
        if (keys_[k] >= 0) in.SetKey(static_cast<Key>(k), keys_[k] == 1);
}

GameObject* PlayRunner::Find(const std::string& name) const {
    return FindScriptObject(world_, name);
}

GameObject* FindScriptObject(const World& world, const std::string& name) {
    if (const game::MainManager* m = world.FindFirst<game::MainManager>()) {
        if (const FieldInfo* f = m->type().FindField(name)) {
            void* at = f->address(const_cast<game::MainManager&>(*m));
            // Every Ref is one id, whatever it points to.
            if (f->kind == FieldKind::ObjectRef) return static_cast<Ref<GameObject>*>(at)->get();
            if (f->kind == FieldKind::ComponentRef) {
                Component* c = static_cast<Ref<Component>*>(at)->get();
                return c ? &c->gameObject() : nullptr;
            }
        }
    }
    return world.Find(name);
}

bool PlayRunner::LogMatches(const std::string& pattern, bool consume) {
    const bool prefix = !pattern.empty() && pattern.back() == '*';
    const std::string want = prefix ? pattern.substr(0, pattern.size() - 1) : pattern;
    for (size_t i = logCursor_; i < log_.size(); ++i) {
        const std::string& t = log_[i];
        if (prefix ? t.compare(0, want.size(), want) == 0 : t == want) {
            if (consume) logCursor_ = i + 1;
            return true;
        }
    }
    return false;
}

long PlayRunner::SoundStarts(const std::string& name, bool consume, bool all) {
    size_t& cursor = soundCursor_[name];
    long n = 0;
    size_t first = sounds_.size();
    for (size_t i = cursor; i < sounds_.size(); ++i)
        if (sounds_[i] == name && n++ == 0) first = i;
    if (consume && n > 0) cursor = all ? sounds_.size() : first + 1;
    return n;
}

bool PlayRunner::Click(const std::string& name, float timeout, std::string& failure) {
    Vector2 at{};
    auto clickable = [&] {
        GameObject* o = Find(name);
        if (!o) return false;
        const Button* b = o->GetComponent<Button>();
        const UIRect* r = o->GetComponent<UIRect>();
        const Canvas* canvas = CanvasOf(*o);
        if (!b || !r || !canvas || !b->interactable || !b->isActiveAndEnabled()) return false;
        const UIRect::Rect rect = r->CanvasRect();
        at = canvas->CanvasToScreen(rect.min + rect.size * 0.5f);
        return at.x >= 0 && at.y >= 0 && at.x < static_cast<float>(Screen::width()) &&
               at.y < static_cast<float>(Screen::height());
    };
    if (!Until(clickable, timeout)) {
        GameObject* o = Find(name);
        failure = "expected " + name + " clickable on screen within " + Num(timeout) + " s, got " +
                  (!o ? "no such object"
                      : (!o->GetComponent<Button>()
                             ? "an object without a button"
                             : (o->activeInHierarchy() ? "it not clickable" : "it inactive")));
        return false;
    }
    const Ref<Button> button = *Find(name)->GetComponent<Button>();
    const uint32_t clicksBefore = button->clickCount();
    pointer_ = at;
    held_[0] = true;
    if (!Frame()) return false;
    held_[0] = false;
    if (!Frame()) return false;
    return ClickLanded(name, button, clicksBefore, failure);
}

// A press and a release on a button that slid away in between make no click: say so rather
// than let the script go on as if the button had been clicked.
bool PlayRunner::ClickLanded(const std::string& name, const Ref<Button>& button,
                             uint32_t clicksBefore, std::string& failure) const {
    const Button* b = button.get();
    if (b && b->clickCount() > clicksBefore) return true;
    std::string got = "no click";
    if (!b) {
        got = "the button destroyed";
    } else if (const UIRect* r = b->gameObject().GetComponent<UIRect>()) {
        const Canvas* canvas = CanvasOf(b->gameObject());
        const UIRect::Rect rect = r->CanvasRect();
        const Vector2 p = canvas ? canvas->ScreenToCanvas(pointer_) : pointer_;
        const bool inside = p.x >= rect.min.x && p.y >= rect.min.y &&
                            p.x <= rect.min.x + rect.size.x && p.y <= rect.min.y + rect.size.y;
        if (!inside)
            got = "the release at " + Num(pointer_.x) + " " + Num(pointer_.y) +
                  " off the button (it moved)";
        else if (!b->interactable || !b->isActiveAndEnabled())
            got = "the button not clickable at the release";
    }
    failure = "expected a click on " + name + ", got " + got;
    return false;
}

int PlayRunner::Run(const PlayScript& script) {
    sinkId_ = world_.log().AddSink([this](const LogEntry& e) { log_.push_back(e.text); });
    soundSinkId_ =
        world_.audio().AddSink([this](const SoundStart& s) { sounds_.emplace_back(s.name); });
    int status = 0;
    for (const PlayCommand& c : script.commands) {
        std::optional<std::string> failure = Execute(c);
        if (!failure && ended_) failure = "expected the game to keep running, got it ended";
        if (failure) {
            std::fprintf(stderr, "%s:%d: %s\n", file_.c_str(), c.line, failure->c_str());
            status = 1;
            break;
        }
    }
    world_.log().RemoveSink(sinkId_);
    world_.audio().RemoveSink(soundSinkId_);
    return status;
}

std::optional<std::string> PlayRunner::Execute(const PlayCommand& c) {
    using Op = PlayCommand::Op;
    switch (c.op) {
        case Op::Frames:
        case Op::Wait: {
            const long n = c.op == Op::Frames ? c.count : FramesFor(c.seconds, dt_);
            for (long i = 0; i < n && Frame(); ++i) {
            }
            return std::nullopt;
        }
        case Op::Press:
            pointer_ = {c.value.x, c.value.y};
            held_[size_t(c.button)] = true;
            Frame();
            return std::nullopt;
        case Op::Move:
            pointer_ = {c.value.x, c.value.y};
            Frame();
            return std::nullopt;
        case Op::Drag:
            for (long i = 0; i < c.count; ++i) {
                pointer_ += Vector2{c.value.x, c.value.y};
                if (!Frame()) break;
            }
            return std::nullopt;
        case Op::Release:
            held_[size_t(c.button)] = false;
            Frame();
            return std::nullopt;
        case Op::Tap:
            pointer_ = {c.value.x, c.value.y};
            held_[size_t(c.button)] = true;
            Frame();
            held_[size_t(c.button)] = false;
            Frame();
            return std::nullopt;
        case Op::Wheel:
            world_.input().AddScroll(c.value.x);
            Frame();
            return std::nullopt;
        case Op::Click: {
            std::string failure;
            if (!Click(c.name, 30, failure)) return failure;
            return std::nullopt;
        }
        case Op::Key: {
            auto& k = keys_[static_cast<size_t>(c.key)];
            if (c.keyMode != PlayCommand::KeyMode::Up) {
                k = 1;
                Frame();
            }
            if (c.keyMode != PlayCommand::KeyMode::Down) {
                k = 0;
                Frame();
            }
            return std::nullopt;
        }
        case Op::UntilActive:
            if (Until(
                    [&] {
                        GameObject* o = Find(c.name);
                        return o && o->activeInHierarchy();
                    },
                    c.seconds))
                return std::nullopt;
            return "expected " + c.name + " active within " + Num(c.seconds) + " s, got " +
                   (Find(c.name) ? "inactive" : "no such object");
        case Op::UntilLog:
            if (Until([&] { return LogMatches(c.text, true); }, c.seconds)) return std::nullopt;
            return "expected log \"" + c.text + "\" within " + Num(c.seconds) + " s, got none";
        case Op::UntilSound:
            if (Until([&] { return SoundStarts(c.name, true, false) > 0; }, c.seconds))
                return std::nullopt;
            return "expected sound " + c.name + " within " + Num(c.seconds) + " s, got none";
        case Op::Screenshot:
            if (backend_.Screenshot(world_, c.text)) return std::nullopt;
            if (backend_.draws())
                return "expected the screenshot " + c.text +
                       " written, got a failed write (the error above says why)";
            std::fprintf(stdout,
                         "%s:%d: note: no screenshot written, the %s backend draws nothing\n",
                         file_.c_str(), c.line, backend_.name());
            return std::nullopt;
        case Op::Auto:
            return RunAutoPhase(*this, c.phase);
        default:
            return Expect(c);
    }
}

std::optional<std::string> PlayRunner::Expect(const PlayCommand& c) {
    using Op = PlayCommand::Op;
    if (c.op == Op::ExpectSound) {
        const long n = SoundStarts(c.name, true, c.count >= 0);
        if (c.count < 0 ? n > 0 : n == c.count) return std::nullopt;
        return "expected sound " + c.name + (c.count < 0 ? "" : " " + std::to_string(c.count)) +
               ", got " + std::to_string(n) + " new start" + (n == 1 ? "" : "s");
    }
    if (c.op == Op::ExpectLog) {
        if (LogMatches(c.text, true)) return std::nullopt;
        return "expected log \"" + c.text + "\", got " +
               (logCursor_ < log_.size() ? "\"" + log_.back() + "\" last" : "no new message");
    }
    GameObject* o = Find(c.name);
    if (!o) return "expected an object " + c.name + ", got no such object";
    const std::string yesNo = c.yes ? "yes" : "no";
    switch (c.op) {
        case Op::ExpectActive: {
            const bool active = o->activeInHierarchy();
            if (active == c.yes) return std::nullopt;
            return "expected active " + c.name + " " + yesNo + ", got " + (active ? "yes" : "no");
        }
        case Op::ExpectValue: {
            float v = 0;
            if (const Slider* s = o->GetComponent<Slider>())
                v = s->value();
            else if (const Image* i = o->GetComponent<Image>())
                v = i->fillAmount;
            else
                return "expected a slider or an image on " + c.name + ", got neither";
            if (Near(v, c.value.x, c.tolerance)) return std::nullopt;
            return "expected value " + Num(c.value.x) + ", got " + Num(v);
        }
        case Op::ExpectPosition:
        case Op::ExpectLocalPosition: {
            const Vector3 p = c.op == Op::ExpectPosition ? o->transform().position()
                                                         : o->transform().localPosition();
            if (Near(p, c.value, c.tolerance)) return std::nullopt;
            return "expected position " + Vec(c.value) + ", got " + Vec(p);
        }
        case Op::ExpectSpeed:
        case Op::ExpectParam: {
            const Animator* a = o->GetComponent<Animator>();
            if (!a) return "expected an animation controller on " + c.name + ", got none";
            if (c.op == Op::ExpectSpeed) {
                if (Near(a->speed, c.value.x, c.tolerance)) return std::nullopt;
                return "expected speed " + Num(c.value.x) + ", got " + Num(a->speed);
            }
            const bool on = a->GetBool(c.text);
            if (on == c.yes) return std::nullopt;
            return "expected param " + c.text + " " + yesNo + ", got " + (on ? "yes" : "no");
        }
        default:
            return "expected a known command, got an internal fault";
    }
}

}  // namespace pr::app

// --- entry points ----------------------------------------------------------------------------

namespace pr::app {

namespace {
constexpr const char* kAutoplayName = "--autoplay";
}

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
        script.file = kAutoplayName;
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

int RunPlayScript(World& world, Backend& backend, const PlayScript& script, float dt,
                  InputRecorder* recorder, SceneWatcher* watcher) {
    backend.SetPacing(false);
    const auto start = std::chrono::steady_clock::now();
    const uint64_t firstFrame = world.clock().frameCount;
    PlayRunner runner(world, backend, dt, script.file);
    runner.SetRecorder(recorder);
    runner.SetWatcher(watcher);
    const int status = runner.Run(script);
    if (script.file == kAutoplayName) {
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("autoplay: %zu level(s), %llu frames, %.2f s game time, %.3f s wall\n",
                    script.commands.size(),
                    static_cast<unsigned long long>(world.clock().frameCount - firstFrame),
                    world.clock().time, wall);
    }
    return status;
}

}  // namespace pr::app
