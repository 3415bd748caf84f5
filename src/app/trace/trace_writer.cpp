#include "app/trace/trace_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "app/stop_signal.h"
#include "game/level_objects.h"
#include "game/level_result.h"
#include "game/level_series.h"
#include "platform/components/animator.h"
#include "platform/components/widgets.h"
#include "platform/core/output_file.h"
#include "platform/world/component.h"
#include "platform/world/game_object.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"
#include "shell/haptics.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace pr::app {

namespace {
std::string Quoted(const std::string& s) {
    // Texts from outside (file names, log lines) need not be valid UTF-8: replaced, not thrown.
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

// Runs after every other component's hooks of the frame, so that it sees what the frame did.
class TraceFrameHook final : public Component {
  public:
    static constexpr int kExecutionOrder = 1 << 24;
    TraceWriter* writer = nullptr;

  protected:
    void OnLateUpdate() override {
        if (writer) writer->AfterFrame();
    }
};

// Numbers as the rest of the trace writes them: %g, six significant digits.
void AppendNumber(std::string& out, double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    out += text;
}

void AppendPoint(std::string& out, Vector2 p) {
    out += '[';
    AppendNumber(out, p.x);
    out += ',';
    AppendNumber(out, p.y);
    out += ']';
}
}  // namespace

TraceWriter::~TraceWriter() {
    Close();
}

bool TraceWriter::Open(World& world, const std::filesystem::path& file, std::string& error) {
    Close();
    // A named pipe or a device is refused rather than waited on; standard output by its name
    // is written without blocking the run.
    std::string why;
    out_ = OpenOutput(file, why);
    if (out_ < 0) {
        error = "cannot write the trace " + why;
        return false;
    }
    file_ = file;
    fault_.clear();
    cutShort_ = false;
    world_ = &world;
    level_ = game::LevelWatch{};
    gestures_ = game::GestureRule{};
    ready_ = false;
    clicked_ = false;
    wrotePhase_ = false;
    // Made before listening starts: the hook is the trace's, not the level's.
    world.types().Register<TraceFrameHook>("TraceFrameHook", TraceFrameHook::kExecutionOrder);
    GameObject& holder = world.CreateObject("TraceFrameHook");
    holder.SetHidden(true);
    world.KeepAcrossLoads(holder);
    holder.AddComponent<TraceFrameHook>().writer = this;
    hook_ = holder;
    world.SetTraceListener(this);
    sinkId_ = world.log().AddSink([this](const LogEntry& e) {
        Write("\"kind\":\"log\",\"level\":\"" + std::string(LevelName(e.level)) +
              "\",\"text\":" + Quoted(e.text));
    });
    soundSinkId_ = world.audio().AddSink([this](const SoundStart& s) {
        char pitch[32];
        std::snprintf(pitch, sizeof pitch, "%g", static_cast<double>(s.pitch));
        Write("\"kind\":\"sound\",\"name\":" + Quoted(std::string(s.name)) + ",\"pitch\":" + pitch +
              ",\"loop\":" + (s.loop ? "true" : "false"));
    });
    hapticsListener_ = shell::Haptics::AddListener(
        world, [this](int ms) { Write("\"kind\":\"haptic\",\"ms\":" + std::to_string(ms)); });
    return true;
}

void TraceWriter::Close() {
    // The last line says that the trace is whole: a trace without it was cut short.
    if (out_ >= 0 && world_) Write("\"kind\":\"end\"");
    if (world_) {
        world_->log().RemoveSink(sinkId_);
        world_->audio().RemoveSink(soundSinkId_);
        shell::Haptics::RemoveListener(*world_, hapticsListener_);
        if (world_->tracer() == this) world_->SetTraceListener(nullptr);
        if (GameObject* holder = hook_.get()) {
            if (auto* hook = holder->GetComponent<TraceFrameHook>()) hook->writer = nullptr;
            world_->Destroy(*holder);
        }
        world_ = nullptr;
    }
    hook_ = {};
    if (out_ >= 0) {
        if (::close(out_) != 0 && fault_.empty()) fault_ = std::strerror(errno);
        out_ = -1;
    }
}

bool TraceWriter::Finish(std::string& error) {
    Close();
    if (fault_.empty()) return true;
    error = "cannot write the trace " + file_.string() + ": " + fault_;
    return false;
}

void TraceWriter::Write(const std::string& fields) {
    if (out_ < 0 || !world_ || !fault_.empty()) return;
    const Clock& c = world_->clock();
    // Whole lines at once, so that the trace can be followed while the game runs (a page
    // reads it from the browser's file system as the level goes on).
    char head[64];
    std::snprintf(head, sizeof head, "{\"frame\":%llu,\"time\":%.6f,",
                  static_cast<unsigned long long>(c.frameCount), c.time);
    const std::string line = head + fields + "}\n";
    if (WriteOutput(out_, line, [] { return StopSignal() != 0; })) return;
    cutShort_ = errno == EINTR && StopSignal() != 0;
    fault_ = cutShort_ ? std::string("cut short by ") + StopSignalName(StopSignal()) +
                             " while its reader took nothing"
                       : std::strerror(errno);
}

void TraceWriter::OnActiveChanged(const GameObject& object, bool active) {
    Write("\"kind\":\"active\",\"object\":" + Quoted(object.name()) +
          ",\"value\":" + (active ? "true" : "false"));
}

void TraceWriter::OnClick(const Button& button) {
    clicked_ = true;
    Write("\"kind\":\"click\",\"object\":" + Quoted(button.gameObject().name()));
}

void TraceWriter::OnAnimator(const Animator& animator, const std::string& parameter,
                             const std::string& value) {
    Write("\"kind\":\"animator\",\"object\":" + Quoted(animator.gameObject().name()) +
          ",\"parameter\":" + Quoted(parameter) + ",\"value\":" + Quoted(value));
}

void TraceWriter::OnSceneLoaded(int buildIndex) {
    Write("\"kind\":\"scene\",\"index\":" + std::to_string(buildIndex));
    levelPending_ = true;
}

}  // namespace pr::app

namespace pr::app {

void TraceWriter::AfterFrame() {
    if (!world_) return;
    if (levelPending_) WriteLevel();
    if (const game::LevelResult* r = result_.get(); r && r->reckoned() && !wroteResult_)
        WriteResult(*r);
    const game::LevelProgress& level = level_.Update(*world_);
    if (!wrotePhase_ || level.phase != phase_) WritePhase(level.phase);
    if (level.phase != game::LevelPhase::None && (level.bar != bar_ || level.barShown != barShown_))
        WriteProgress(level);
    if (level.ready != ready_) WriteReady(level.ready);
    const bool clicked = clicked_;
    clicked_ = false;
    if (auto g = gestures_.Frame(world_->input(), world_->clock().time, level, clicked))
        WriteGesture(*g);
}

// Once a scene's first frame has started its level, which level it is and what it restores.
void TraceWriter::WriteLevel() {
    levelPending_ = false;
    wroteResult_ = false;
    result_ = world_->FindFirst<game::LevelResult>();
    const game::LevelSeries* series = world_->FindFirst<game::LevelSeries>();
    if (!series) return;
    const int n = series->level();
    Write("\"kind\":\"level\",\"number\":" + std::to_string(n) + ",\"object\":" +
          Quoted(game::LevelObjects::NameOf(n)) + ",\"colour\":" + Quoted(series->ColourNameOf(n)));
}

// When the level's fifth step is marked, its stars and the gestures it wasted.
void TraceWriter::WriteResult(const game::LevelResult& result) {
    wroteResult_ = true;
    const game::LevelSeries* series = world_->FindFirst<game::LevelSeries>();
    Write("\"kind\":\"result\",\"number\":" + std::to_string(series ? series->level() : 0) +
          ",\"stars\":" + std::to_string(result.earned()) +
          ",\"wasted\":" + std::to_string(result.wasted()));
}

void TraceWriter::WritePhase(game::LevelPhase phase) {
    wrotePhase_ = true;
    phase_ = phase;
    Write(std::string("\"kind\":\"phase\",\"phase\":\"") + game::PhaseName(phase) + '"');
#if defined(__EMSCRIPTEN__)
    // A page can offer the report of the level just finished (see WriteLevelReport).
    if (phase == game::LevelPhase::Complete)
        emscripten_run_script("Module.onLevelComplete && Module.onLevelComplete()");
#endif
}

void TraceWriter::WriteProgress(const game::LevelProgress& level) {
    bar_ = level.bar;
    barShown_ = level.barShown;
    std::string fields = "\"kind\":\"progress\",\"value\":";
    AppendNumber(fields, level.bar);
    fields += level.barShown ? ",\"shown\":true" : ",\"shown\":false";
    Write(fields);
}

void TraceWriter::WriteReady(bool ready) {
    ready_ = ready;
    Write(ready ? "\"kind\":\"ready\",\"value\":true" : "\"kind\":\"ready\",\"value\":false");
}

void TraceWriter::WriteGesture(const game::Gesture& g) {
    std::string fields = "\"kind\":\"gesture\",\"phase\":\"";
    fields += game::PhaseName(g.phase);
    fields += "\",\"type\":\"";
    fields += game::GestureTypeName(g.type);
    fields += "\",\"duration\":";
    AppendNumber(fields, g.duration);
    fields += ",\"distance\":";
    AppendNumber(fields, g.distance);
    fields += ",\"from\":";
    AppendPoint(fields, g.from);
    fields += ",\"to\":";
    AppendPoint(fields, g.to);
    fields += g.counted ? ",\"counted\":true" : ",\"counted\":false";
    if (g.type == game::GestureType::Drag) {
        fields += ",\"moved\":";
        AppendNumber(fields, g.moved);
    }
    Write(fields);
}

}  // namespace pr::app
