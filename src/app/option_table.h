#pragma once
// The options of pipe-restore, one row each: how it is spelt, what it takes, what --help says of
// it and what it sets. ParseOptions reads argv through the table and UsageText prints it, so an
// option is written down once.

#include <span>
#include <string>

#include "app/options.h"
#include "platform/core/result.h"

namespace pr::app {

// What a row's setter writes into: the options, and which of those that only mean something
// beside another were given at all.
struct OptionsBeingRead {
    Options& options;
    bool levelsGiven = false;
    bool everyGiven = false;
    bool phaseShotsGiven = false;
};

struct OptionRow {
    const char* name;   // "--frames"
    const char* value;  // what follows it in --help ("N"), null for a switch
    const char* needs;  // "--frames needs ..." when the value is missing
    const char* help;   // its --help text; lines after the first are indented under the first
    // Reads `value` (null for a switch) into `into`, or says why it is bad.
    Result<void> (*set)(OptionsBeingRead& into, const char* value);
    const char* alias = nullptr;  // another spelling ("-h")
};

std::span<const OptionRow> OptionTable();
// The row spelt `word`, or null.
const OptionRow* FindOption(const std::string& word);

}  // namespace pr::app
