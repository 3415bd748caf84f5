#pragma once
// The command line of pipe-restore, read through the option table (option_table.h), so that an
// option is written down once.

#include <optional>
#include <string>

#include "app/options.h"

namespace pr::app {

// Parses argv through the option table; on a bad option returns nullopt and sets `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
// What --help prints: the table's rows, each option's text in a column of its own.
std::string UsageText();

}  // namespace pr::app
