#pragma once
// Play scripts: a line-based text that drives the game the way a person would and checks what
// the level shows (the format is in docs/play-scripts.md). A script runs at its
// fixed step, so that every run of it is the same: as fast as the machine allows, or one
// animation frame at a time in a browser (play_runner.h plays it).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/play/play_command.h"
#include "platform/core/result.h"

namespace pr {
struct BackendOptions;
}

namespace pr::app {

struct Options;

// The most frames and seconds one command of a script may take (a day of game time at most).
inline constexpr long kMaxScriptFrames = 10000000;
inline constexpr float kMaxScriptSeconds = 86400;
inline constexpr size_t kMaxScriptBytes = size_t(64) << 20;  // a script file

struct PlayScript {
    std::string file;             // as given, for messages
    int width = -1, height = -1;  // `screen`, -1: not given
    float dt = -1;                // `dt`, -1: not given
    std::vector<PlayCommand> commands;
};

// Parses a whole script; the first line that does not parse refuses it with
// "FILE:LINE: what is wrong".
Result<PlayScript> ParsePlayScript(const std::string& text, const std::string& file);

// `text` with each control character (tabs included) written as \xNN: a message that quotes a
// script's words stays one line and sends no escape sequence to the terminal. A text of more
// than 1000 bytes keeps its first 600 and its last 350, " ... " between them (a script's line
// may be megabytes long).
std::string Printable(const std::string& text);

// The file name of the script --autoplay makes.
inline constexpr const char* kAutoplayScriptName = "--autoplay";

// The script of --play FILE, or of --autoplay (`auto level` once per --levels); none when
// neither is asked for. Its `screen` and `dt` go into `backend`. On a fault prints
// "FILE:LINE: ..." and sets `exitStatus` to 2.
std::optional<PlayScript> PlayScriptFor(const Options& options, BackendOptions& backend,
                                        int& exitStatus);

}  // namespace pr::app
