#pragma once
// The commands of play scripts, one row each: its name, its usage, what it does (the table the
// play-script docs show), how a line of it is read and how it runs. The parser and the runner
// both go through the table, so a command is written down once.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/play/play_command.h"
#include "app/play/script_task.h"
#include "platform/core/result.h"

namespace pr::app {

class PlayRunner;

struct ScriptCommand {
    const char* name;   // "frames", "expect active": the words that start its line
    const char* usage;  // "frames N": what a line of it that does not parse is told
    const char* what;   // what it does
    // Reads the line into `c`, or says what is wrong with it.
    Result<void> (*parse)(const ScriptLine& line, PlayCommand& c);
    ScriptTask<ScriptFailure> (*run)(PlayRunner& runner, const PlayCommand& c);
};

std::span<const ScriptCommand> ScriptCommands();

// The row of `name`; a name no row has is a fault of the caller (std::logic_error).
const ScriptCommand& CommandNamed(std::string_view name);

// Reads a command line into `c` and sets its `command`, or says what is wrong with it.
Result<void> ParseCommandLine(const ScriptLine& line, PlayCommand& c);

// The numbers of a script: a whole word that is a finite float, or a whole number that fits.
bool ScriptNumber(const std::string& word, float& out);
bool ScriptWhole(const std::string& word, long& out);

// The table as the play-script docs show it: one markdown row a command, its usage and what it
// does, under a header row.
std::string CommandTableMarkdown();

}  // namespace pr::app
