#pragma once
// The parse and run columns of the play-script command table (play_commands.cpp): one function
// each, for the table's rows and nothing else.

#include <string>

#include "app/play/play_command.h"
#include "app/play/script_task.h"

namespace pr::app {
class PlayRunner;
}

namespace pr::app::commands {

std::string ParseFrames(const ScriptLine& line, PlayCommand& c);
std::string ParseWait(const ScriptLine& line, PlayCommand& c);
std::string ParsePoint(const ScriptLine& line, PlayCommand& c);
std::string ParseMove(const ScriptLine& line, PlayCommand& c);
std::string ParseDrag(const ScriptLine& line, PlayCommand& c);
std::string ParseRelease(const ScriptLine& line, PlayCommand& c);
std::string ParseWheel(const ScriptLine& line, PlayCommand& c);
std::string ParseClick(const ScriptLine& line, PlayCommand& c);
std::string ParseScreenshot(const ScriptLine& line, PlayCommand& c);
std::string ParseKey(const ScriptLine& line, PlayCommand& c);
std::string ParseUntilName(const ScriptLine& line, PlayCommand& c);
std::string ParseUntilLog(const ScriptLine& line, PlayCommand& c);
std::string ParseExpectActive(const ScriptLine& line, PlayCommand& c);
std::string ParseExpectLog(const ScriptLine& line, PlayCommand& c);
std::string ParseExpectSound(const ScriptLine& line, PlayCommand& c);
std::string ParseExpectNumber(const ScriptLine& line, PlayCommand& c);
std::string ParseExpectPoint(const ScriptLine& line, PlayCommand& c);
std::string ParseExpectParam(const ScriptLine& line, PlayCommand& c);
std::string ParseAuto(const ScriptLine& line, PlayCommand& c);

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
