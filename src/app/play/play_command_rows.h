/*
 * Splits each play-script command into two halves: a parse function that turns the words of a line
 * into a PlayCommand, and a run function that later carries it out on a PlayRunner. The
 * PlayCommand is all that passes between them, so a run function relies on the ranges and defaults
 * its parser set and does not check them again. Parsing needs no runner; running is a task that
 * may wait for frames and ends with an empty ScriptFailure or a text of what was expected and what
 * came.
 */
#pragma once
// The parse and run columns of the play-script command table (play_commands.cpp): one function
// each, for the table's rows and nothing else.

#include <string>

#include "app/play/play_command.h"
#include "app/play/script_task.h"
#include "platform/core/result.h"

namespace pr::app {
// A forward declaration is enough, since the functions below take the runner by reference.
class PlayRunner;
}

namespace pr::app::commands {

// An error returned here may leave `c` partly filled, so a refused command must not be run.
Result<void> ParseFrames(const ScriptLine& line, PlayCommand& c);
Result<void> ParseWait(const ScriptLine& line, PlayCommand& c);
Result<void> ParsePoint(const ScriptLine& line, PlayCommand& c);
Result<void> ParseMove(const ScriptLine& line, PlayCommand& c);
Result<void> ParseDrag(const ScriptLine& line, PlayCommand& c);
Result<void> ParseRelease(const ScriptLine& line, PlayCommand& c);
Result<void> ParseWheel(const ScriptLine& line, PlayCommand& c);
Result<void> ParseClick(const ScriptLine& line, PlayCommand& c);
Result<void> ParseScreenshot(const ScriptLine& line, PlayCommand& c);
Result<void> ParseKey(const ScriptLine& line, PlayCommand& c);
Result<void> ParseUntilName(const ScriptLine& line, PlayCommand& c);
Result<void> ParseUntilLog(const ScriptLine& line, PlayCommand& c);
Result<void> ParseExpectActive(const ScriptLine& line, PlayCommand& c);
Result<void> ParseExpectLog(const ScriptLine& line, PlayCommand& c);
Result<void> ParseExpectSound(const ScriptLine& line, PlayCommand& c);
// Shared by `expect value` and `expect speed`: a change to the fields it fills has to suit both
// RunExpectValue and RunExpectSpeed.
Result<void> ParseExpectNumber(const ScriptLine& line, PlayCommand& c);
Result<void> ParseExpectPoint(const ScriptLine& line, PlayCommand& c);
Result<void> ParseExpectParam(const ScriptLine& line, PlayCommand& c);
Result<void> ParseAuto(const ScriptLine& line, PlayCommand& c);

// Runner and command come by reference, and a coroutine keeps only the reference while it waits,
// so both must outlive the returned task.
ScriptTask<ScriptFailure> RunFrames(PlayRunner& runner, const PlayCommand& c);
ScriptTask<ScriptFailure> RunWait(PlayRunner& runner, const PlayCommand& c);
ScriptTask<ScriptFailure> RunPress(PlayRunner& runner, const PlayCommand& c);
ScriptTask<ScriptFailure> RunMove(PlayRunner& runner, const PlayCommand& c);
ScriptTask<ScriptFailure> RunDrag(PlayRunner& runner, const PlayCommand& c);
ScriptTask<ScriptFailure> RunRelease(PlayRunner& runner, const PlayCommand& c);
ScriptTask<ScriptFailure> RunTap(PlayRunner& runner, const PlayCommand& c);
ScriptTask<ScriptFailure> RunWheel(PlayRunner& runner, const PlayCommand& c);
ScriptTask<ScriptFailure> RunClick(PlayRunner& runner, const PlayCommand& c);
ScriptTask<ScriptFailure> RunKey(PlayRunner& runner, const PlayCommand& c);
ScriptTask<ScriptFailure> RunUntilActive(PlayRunner& runner, const PlayCommand& c);
ScriptTask<ScriptFailure> RunUntilLog(PlayRunner& runner, const PlayCommand& c);
ScriptTask<ScriptFailure> RunUntilSound(PlayRunner& runner, const PlayCommand& c);
ScriptTask<ScriptFailure> RunScreenshot(PlayRunner& runner, const PlayCommand& c);
ScriptTask<ScriptFailure> RunAuto(PlayRunner& runner, const PlayCommand& c);
ScriptTask<ScriptFailure> RunExpectLog(PlayRunner& runner, const PlayCommand& c);
ScriptTask<ScriptFailure> RunExpectSound(PlayRunner& runner, const PlayCommand& c);
ScriptTask<ScriptFailure> RunExpectActive(PlayRunner& runner, const PlayCommand& c);
ScriptTask<ScriptFailure> RunExpectValue(PlayRunner& runner, const PlayCommand& c);
ScriptTask<ScriptFailure> RunExpectPosition(PlayRunner& runner, const PlayCommand& c);
ScriptTask<ScriptFailure> RunExpectLocalPosition(PlayRunner& runner, const PlayCommand& c);
ScriptTask<ScriptFailure> RunExpectSpeed(PlayRunner& runner, const PlayCommand& c);
ScriptTask<ScriptFailure> RunExpectParam(PlayRunner& runner, const PlayCommand& c);

}  // namespace pr::app::commands
