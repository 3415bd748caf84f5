#pragma once
// Logging at three levels, to the console and to any number of capture sinks. Messages keep
// their text exactly as given.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Logger {
  public:
    using Sink = std::function<void(const LogEntry&)>;
    // Returns an id for RemoveSink.
    int AddSink(Sink sink);
    void RemoveSink(int id);
    void SetConsole(bool on) { console_ = on; }
    void Write(LogLevel level, std::string_view text);
    // What Write prints when the console is on.
    static void ToConsole(LogLevel level, std::string_view text);

  private:
    struct Entry {
        int id;
        Sink sink;
    };
    std::vector<Entry> sinks_;
    int nextId_ = 1;
    bool console_ = true;
};

// The log of the running world, the console alone when no world runs (defined in
// engine/facades.cpp, like every free function that reads the current world).
namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
}  // namespace Log

// Collects every message while it lives; for tests and play scripts.
class LogCapture {
  public:
    explicit LogCapture(Logger& logger);
    LogCapture();  // on the running world's logger
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<LogEntry>& entries() const { return entries_; }
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    size_t Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

  private:
    Logger* logger_;
    int id_;
    std::vector<LogEntry> entries_;
};

}  // namespace pr
