#include "app/command_line.h"

#include "app/option_table.h"

namespace pr::app {

std::string UsageText() {
    std::string text =
        "Usage: pipe-restore [options]\n\n"
        "Restore a rusty motorbike exhaust pipe: tap, brush, cut, peel, repaint.\n\n"
        "Options:\n";
    constexpr size_t kColumn = 22;  // the help text starts after "  " + this + " "
    for (const OptionRow& row : OptionTable()) {
        std::string left = row.name;
        if (row.value) left.append(" ").append(row.value);
        if (left.size() < kColumn) left.resize(kColumn, ' ');
        text.append("  ").append(left).append(" ");
        for (const char* c = row.help; *c; ++c) {
            text += *c;
            if (*c == '\n') text.append(kColumn + 3, ' ');
        }
        text += '\n';
    }
    return text;
}

Result<Options> ParseOptions(int argc, char** argv) {
    Options o;
    OptionsBeingRead into{o};
    std::string error;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const OptionRow* row = FindOption(a);
        if (!row) {
            return Error{"unknown option " + (a.size() > 100 ? a.substr(0, 100) + "..." : a) +
                         " (see --help)"};
        }
        const char* value = nullptr;
        if (row->value) {
            if (i + 1 >= argc) return Error{a + " needs " + row->needs};
            value = argv[++i];
        }
        if (Result<void> set = row->set(into, value); !set) return Error{set.error()};
    }
    // An option that only means something beside another would otherwise be dropped unseen.
    if (into.levelsGiven && !o.autoplay) error = "--levels goes with --autoplay";
    if (into.phaseShotsGiven && !o.autoplay) error = "--phase-shots goes with --autoplay";
    if (into.everyGiven && o.recordDir.empty()) error = "--every goes with --record DIR";
    if (o.benchDetail && o.benchFrames <= 0) error = "--bench-detail goes with --bench-frames N";
    // Two scripts cannot both drive the game; a play script can say `auto level` itself.
    if (!o.play.empty() && o.autoplay) error = "--play and --autoplay do not go together";
    // Both name the scene to start with; the scene file would win unseen.
    if (o.demo && !o.scene.empty()) error = "--demo and --scene do not go together";
    // Each save tool is a whole run of its own: the second would be dropped unseen.
    if (!o.saveRead.empty() && !o.saveWrite.empty())
        error = "--save-read and --save-write do not go together";
    if (!o.reportPage.empty() && o.report.empty()) error = "--out goes with --report TRACE";
    if (!o.report.empty() && (!o.saveRead.empty() || !o.saveWrite.empty()))
        error = "--report and the save tools do not go together";
    if (!error.empty()) return Error{error};
    return o;
}

}  // namespace pr::app
