// pipe-restore: parses the command line, picks a backend and runs the frame loop.

#include <cstdio>

#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = pr::app::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "pipe-restore: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(pr::app::UsageText(), stdout);
        return 0;
    }
    return pr::app::Run(*options);
}
