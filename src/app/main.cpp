// pipe-restore: parses the command line, picks a backend and runs the frame loop.

#include <csignal>
#include <cstdio>
#include <iostream>

#include "app/command_line.h"
#include "app/fault_guard.h"
#include "app/fault_line.h"
#include "app/runner.h"
#include "app/stop_signal.h"
#include "app/tools/save_tools.h"
#include "app/tools/type_catalogue.h"
#include "app/trace/trace_report.h"

namespace {
int Main(int argc, char** argv) {
    auto options = pr::app::ParseOptions(argc, argv);
    if (!options) {
        pr::app::PrintFault(stderr, options.error());
        return 2;
    }
    if (options->help) {
        std::fputs(pr::app::UsageText().c_str(), stdout);
        return 0;
    }
    if (options->listTypes) return pr::app::ListTypes(stdout);
    if (!options->report.empty()) {
        // A stop signal waits for the page being written, which is then whole.
        pr::app::InstallStopHandlers();
        return pr::app::RunReport(options->report, options->reportPage, stdout, stderr);
    }
    if (!options->saveRead.empty()) return pr::app::SaveRead(options->saveRead, stdout, stderr);
    if (!options->saveWrite.empty())
        return pr::app::SaveWrite(options->saveWrite, std::cin, stderr);
    return pr::app::Run(*options);
}
}  // namespace

int main(int argc, char** argv) {
    // A reader that went away is a write that failed, to be said and given a status, not a
    // signal to die of.
    std::signal(SIGPIPE, SIG_IGN);
    const int status = pr::app::ExitStatusOf([&] { return Main(argc, argv); }, stderr);
    return pr::app::ClosedOutputStatus(stdout, status, stderr);
}
