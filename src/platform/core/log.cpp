/*
 * Fans each message out to the console, if on, and then to registered sinks in the order they were
 * added. A capture registers itself as a sink on construction, stores copies of what it receives
 * for the text and level queries, and unregisters on destruction, so its logger must outlive it.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

namespace pr {

int Logger::AddSink(Sink sink) {
    sinks_.push_back({nextId_, std::move(sink)});
    // Ids start at 1 and count up, so removing a sink does not renumber the others.
    return nextId_++;
}

void Logger::RemoveSink(int id) {
    sinks_.erase(std::remove_if(sinks_.begin(), sinks_.end(), [id](auto& e) { return e.id == id; }),
                 sinks_.end());
}

void Logger::ToConsole(LogLevel level, std::string_view text) {
    // Indexed by the level's numeric value, so the order must match LogLevel.
    static const char* const kPrefix[] = {"", "warning: ", "error: "};
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    // The explicit length is needed because a string_view need not end in a null.
    std::fprintf(out, "%s%.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(text.size()),
                 text.data());
    std::fflush(out);
}

void Logger::Write(LogLevel level, std::string_view text) {
    if (console_) ToConsole(level, text);
    // Skips the string copy when nobody listens.
    if (sinks_.empty()) return;
    const LogEntry entry{level, std::string(text)};
    for (size_t i = 0; i < sinks_.size(); ++i) sinks_[i].sink(entry);
}

LogCapture::LogCapture(Logger& logger) : logger_(&logger) {
    // The sink holds this object's address, which copying or moving would invalidate.
    id_ = logger_->AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() {
    logger_->RemoveSink(id_);
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(text) != std::string::npos;
    });
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.text.find(text) != std::string::npos; });
}

size_t LogCapture::Count(LogLevel level) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace pr
