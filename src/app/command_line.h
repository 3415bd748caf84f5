#pragma once
// The command line of pipe-restore, read through the option table (option_table.h), so that an
// option is written down once.

#include <string>

#include "app/options.h"
#include "platform/core/result.h"

namespace pr::app {

// Parses argv through the option table; a bad option refuses it with one line saying why.
Result<Options> ParseOptions(int argc, char** argv);
// What --help prints: the table's rows, each option's text in a column of its own.
std::string UsageText();

}  // namespace pr::app
