#pragma once
// One command of a play script as the reader leaves it for the runner: which row of the command
// table (play_commands.h) it is, and what its line said.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/math/vector.h"

namespace pr::app {

enum class AutoPhase { Pull, Clean, Strip, Cut, Peel, Paint, Complete, Level };

struct ScriptCommand;  // play_commands.h: what each command takes and does

struct PlayCommand {
    enum class KeyMode { Down, Up, Tap };

    const ScriptCommand* command = nullptr;  // its row of the command table
    int line = 0;
    std::string name;  // object, or parameter for `expect param`'s P goes to `text`
    std::string text;  // log text, parameter name, file
    Vector3 value;     // coordinates, deltas, expected values
    float tolerance = 0;
    float seconds = 0;
    long count = 0;  // frames; for `expect sound` the starts wanted, -1: at least one
    int button = 0;  // press, release, tap: 0 left, 1 right, 2 middle
    bool yes = false;
    Key key = Key::None;
    KeyMode keyMode = KeyMode::Tap;
    AutoPhase phase = AutoPhase::Level;
};

// One line of a script as the parser split it.
struct ScriptLine {
    std::vector<std::string> words;
    std::string afterTwoWords;  // raw text after the first two words (log texts)
};

// What a step's failure says ("expected ..., got ..."); empty when the step did what it should.
using ScriptFailure = std::optional<std::string>;

}  // namespace pr::app
