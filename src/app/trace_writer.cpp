/*
 * Turns world events into JSON lines in a file. Open hooks the writer into the world as its trace
 * listener and as a sink of the log and the audio. The On handlers and the two sinks build an
 * event's own members as text and hand them to Write, which adds frame and time. Close takes the
 * hooks off and closes the file; Finish does the same and reports the first error kept in fault_.
 * The world has to outlive an open trace, because Close calls into it.
 */
#include "app/trace_writer.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/components/animator.h"
#include "platform/components/widgets.h"
#include "platform/world/game_object.h"
#include "platform/world/world.h"

namespace pr::app {

namespace {
// The result includes the surrounding quotes, so callers append it as it is: a"b comes back as
// "a\"b".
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
}  // namespace

TraceWriter::~TraceWriter() {
    Close();
}

bool TraceWriter::Open(World& world, const std::filesystem::path& file, std::string& error) {
    Close();
    out_ = std::fopen(file.string().c_str(), "w");
    if (!out_) {
        error = "cannot write the trace " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    file_ = file;
    // A fault left by an earlier trace is dropped here, so Finish has to be asked before the
    // writer is opened again.
    fault_.clear();
    world_ = &world;
    world.SetTraceListener(this);
    // Both sinks capture this, so they must be removed before the writer dies; the destructor does
    // it through Close.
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
    return true;
}

void TraceWriter::Close() {
    if (world_) {
        world_->log().RemoveSink(sinkId_);
        world_->audio().RemoveSink(soundSinkId_);
        // Another listener may have taken the place since Open; it is left alone.
        if (world_->tracer() == this) world_->SetTraceListener(nullptr);
        // Makes a second Close do nothing, as when the destructor runs after Finish.
        world_ = nullptr;
    }
    if (out_) {
        // Closing can still fail on buffered data. An earlier fault is kept, since it names the
        // first cause.
        if (std::fclose(out_) != 0 && fault_.empty()) fault_ = std::strerror(errno);
        out_ = nullptr;
    }
}

bool TraceWriter::Finish(std::string& error) {
    Close();
    if (fault_.empty()) return true;
    error = "cannot write the trace " + file_.string() + ": " + fault_;
    return false;
}

void TraceWriter::Write(const std::string& fields) {
    if (!out_ || !world_ || !fault_.empty()) return;
    // With frame 12, time 0.2 and scene 3 the line is
    // {"frame":12,"time":0.200000,"kind":"scene","index":3}.
    const Clock& c = world_->clock();
    // Whole lines at once, so that the trace can be followed while the game runs (a page
    // reads it from the browser's file system as the level goes on).
    if (std::fprintf(out_, "{\"frame\":%llu,\"time\":%.6f,%s}\n",
                     static_cast<unsigned long long>(c.frameCount), c.time, fields.c_str()) < 0 ||
        std::fflush(out_) != 0)
        fault_ = std::strerror(errno);
}

void TraceWriter::OnActiveChanged(const GameObject& object, bool active) {
    Write("\"kind\":\"active\",\"object\":" + Quoted(object.name()) +
          ",\"value\":" + (active ? "true" : "false"));
}

void TraceWriter::OnClick(const Button& button) {
    Write("\"kind\":\"click\",\"object\":" + Quoted(button.gameObject().name()));
}

void TraceWriter::OnAnimator(const Animator& animator, const std::string& parameter,
                             const std::string& value) {
    Write("\"kind\":\"animator\",\"object\":" + Quoted(animator.gameObject().name()) +
          ",\"parameter\":" + Quoted(parameter) + ",\"value\":" + Quoted(value));
}

void TraceWriter::OnSceneLoaded(int buildIndex) {
    Write("\"kind\":\"scene\",\"index\":" + std::to_string(buildIndex));
}

}  // namespace pr::app
