// The trace reader on any text: it refuses what is no trace with one line, or gives a report,
// which must then make its table and its page without fault, in time and size that follow the
// text's, and so must the page's own report of its last finished level; a report of a text that
// ends in a line of its own must not say its last line was cut off.

#include <string>
#include <string_view>

#include "app/trace/trace_report.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const bool stillWriting : {false, true}) {
        const auto report = pr::app::ReadTraceReport(text, "fuzz.jsonl", stillWriting);
        if (!report) {
            const std::string& error = report.error();
            if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap();
            continue;
        }
        const std::string table = pr::app::ReportTable(*report);
        const std::string page = pr::app::ReportPage(*report);
        if (table.empty() || page.find("</html>") == std::string::npos) __builtin_trap();
        // Every element of the page stands for a line of the trace, and none is unbounded.
        const size_t bound = 8192 + 16 * size;
        if (page.size() > bound || table.size() > bound) __builtin_trap();
        pr::app::TraceReport level = *report;
        if (pr::app::KeepLastFinishedLevel(level) &&
            pr::app::ReportPage(level).find("</html>") == std::string::npos)
            __builtin_trap();
        if (!text.empty() && text.back() == '\n' &&
            report->incomplete.find("cut off") != std::string::npos)
            __builtin_trap();
    }
    return 0;
}
