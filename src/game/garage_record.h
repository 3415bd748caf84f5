#pragma once
// The garage's record: every object a level restored, in the save "garage" of the save store,
// as JSON text: {"version":1,"restored":[{"level":7,"object":"racer","colour":"green",
// "paint":[r,g,b],"stars":3},...]}, oldest first. A level adds its entry when its fifth step is
// marked, in one locked read-modify-write of the save as it is then (SaveStore::Update), so two
// runs sharing a data folder both add theirs. A record that is not JSON, or written by a newer
// version, is reported in one line and never written over; the garage shows what it can read.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/math/colour.h"

namespace pr::game {

struct GarageEntry {
    int level = 1;
    std::string object;  // a name of LevelObjects
    std::string colour;  // the palette's name for the paint, "" when it has none
    Colour paint = Colour::White();
    int stars = 1;
    bool operator==(const GarageEntry&) const = default;
};

struct GarageContents {
    std::vector<GarageEntry> entries;  // the readable ones, oldest first
    std::string problem;               // one line, when not all of it could be read
    bool writable = true;              // false: malformed or newer; leave it alone
};

class GarageRecord {
  public:
    static constexpr const char* kSaveName = "garage";
    static constexpr int kVersion = 1;

    static GarageContents Parse(const std::string& text);
    static std::string Text(const std::vector<GarageEntry>& entries);

    // The garage of the data folder; an empty one when there is no save yet.
    static GarageContents Load(const std::filesystem::path& dataDirectory);
    // Adds `entry` to what the save holds now. False, with the reason logged as a warning,
    // when the save was left as it is (malformed, newer, unreadable, not writable).
    static bool Add(const std::filesystem::path& dataDirectory, const GarageEntry& entry);
};

}  // namespace pr::game
