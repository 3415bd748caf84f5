/*
 * Turns the garage save into entries and back. Parse judges a text twice over: which entries can
 * be shown, and whether the save may be written at all. Load passes on its verdict, and Add obeys
 * it inside the store's update, appending to the parsed JSON instead of rebuilding the text from
 * entries. Faults come back as a line of text or a false result; the store's exceptions are caught
 * here.
 */
#include "game/garage_record.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/level_objects.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "util/save_store.h"

namespace pr::game {

namespace {

using Json = nlohmann::ordered_json;  // the record's members in the order written

// Deeper than the record ever is; a deeper text is refused before it is built.
constexpr size_t kNesting = 8;

bool KnownObject(const std::string& name) {
    for (const char* n : LevelObjects::kNames)
        if (name == n) return true;
    return false;
}

// One entry, or false when it lacks a field, has one of the wrong type or names no object.
bool ReadEntry(const Json& j, GarageEntry& e) {
    if (!j.is_object()) return false;
    const auto level = j.find("level"), object = j.find("object"), stars = j.find("stars"),
               paint = j.find("paint"), colour = j.find("colour");
    // The order matters: each iterator is compared with end before it is dereferenced, and paint
    // is known to be an array before its size is asked. The colour name is left out, as an entry
    // without one is still valid.
    if (level == j.end() || !level->is_number_integer() || object == j.end() ||
        !object->is_string() || stars == j.end() || !stars->is_number_integer() ||
        paint == j.end() || !paint->is_array() || paint->size() != 3)
        return false;
    // A colour a float cannot hold would be shown as no colour and written back as null.
    for (const Json& c : *paint)
        if (!c.is_number() || !(std::fabs(c.get<double>()) <= FLT_MAX)) return false;
    // Read as 64 bits so that the range check comes before the narrowing: a level of 3000000000 is
    // refused here, not wrapped by the cast to int.
    const long long n = level->get<long long>(), s = stars->get<long long>();
    if (n < 1 || n > INT_MAX || s < 1 || s > 3) return false;
    e.level = int(n);
    e.object = object->get<std::string>();
    e.stars = int(s);
    e.paint = {(*paint)[0].get<float>(), (*paint)[1].get<float>(), (*paint)[2].get<float>(), 1};
    e.colour = colour != j.end() && colour->is_string() ? colour->get<std::string>() : "";
    // The name is checked last, so e is already filled when this returns false; the caller must
    // drop it then.
    return KnownObject(e.object);
}

}  // namespace

GarageContents GarageRecord::Parse(const std::string& text) {
    GarageContents out;
    Result<Json, JsonTextFault> parsed = ParseJsonText<Json>(text, kNesting);
    if (!parsed || !parsed->is_object()) {
        out.problem = "the garage record is not a JSON object";
        out.writable = false;
        return out;
    }
    const Json& j = *parsed;
    const auto version = j.find("version");
    if (version == j.end() || !version->is_number_integer()) {
        out.problem = "the garage record has no version";
        out.writable = false;
        return out;
    }
    // No return here: a newer record is closed to writing, but its entries are still read as far
    // as this version understands them.
    if (version->get<long long>() > kVersion) {
        out.problem = "the garage record is of a newer version (" +
                      std::to_string(version->get<long long>()) + "); it is left as it is";
        out.writable = false;
    }
    const auto restored = j.find("restored");
    if (restored == j.end() || !restored->is_array()) {
        // A newer version's message is kept, as it tells more than the missing list does.
        if (out.problem.empty()) out.problem = "the garage record has no list of restored objects";
        out.writable = false;
        return out;
    }
    size_t skipped = 0;
    for (const Json& item : *restored) {
        GarageEntry e;
        if (ReadEntry(item, e))
            out.entries.push_back(e);
        else
            ++skipped;
    }
    // Skipped entries leave the record writable, because Add carries them over untouched.
    if (skipped > 0 && out.problem.empty())
        out.problem = std::to_string(skipped) + " entr" + (skipped == 1 ? "y" : "ies") +
                      " of the garage record could not be read";
    return out;
}

namespace {
// Four decimals keep the text short: 0.1f widened to double would be written as
// 0.10000000149011612, while this gives 1000 / 10000 = 0.1.
double Rounded(float c) {
    return std::round(double(c) * 1e4) / 1e4;
}

Json EntryJson(const GarageEntry& e) {
    // Each inner pair begins with a string, so the JSON library builds an object from the list;
    // the three bare numbers of the paint become an array.
    return {{"level", e.level},
            {"object", e.object},
            {"colour", e.colour},
            {"paint", {Rounded(e.paint.r), Rounded(e.paint.g), Rounded(e.paint.b)}},
            {"stars", e.stars}};
}
}  // namespace

std::string GarageRecord::Text(const std::vector<GarageEntry>& entries) {
    Json list = Json::array();
    for (const GarageEntry& e : entries) list.push_back(EntryJson(e));
    return Json{{"version", kVersion}, {"restored", list}}.dump();
}

GarageContents GarageRecord::Load(const std::filesystem::path& dataDirectory) {
    const SaveStore store(dataDirectory);
    const std::filesystem::path file = store.FileOf(kSaveName);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    try {
        return Parse(SaveStore::ReadFile(file));
    } catch (const SaveError& e) {
        GarageContents out;
        out.problem = e.what();
        out.writable = false;
        return out;
    }
}

bool GarageRecord::Add(const std::filesystem::path& dataDirectory, const GarageEntry& entry) {
    // Carries the reason out of the callback and doubles as the result: still empty after the
    // update means the entry was added.
    std::string refused;
    try {
        SaveStore(dataDirectory)
            .Update(kSaveName,
                    [&](const std::optional<std::string>& now) -> std::optional<std::string> {
                        if (!now) return Text({entry});
                        const GarageContents contents = Parse(*now);
                        if (!contents.writable) {
                            refused = contents.problem;
                            // No value tells the store to leave the save alone.
                            return std::nullopt;
                        }
                        // Added to the text as it stands, so that entries this version cannot show
                        // are kept as they were.
                        Result<Json, JsonTextFault> parsed = ParseJsonText<Json>(*now, kNesting);
                        Json j = parsed ? std::move(*parsed) : Json();
                        // A writable verdict from Parse on this same text guarantees that
                        // "restored" exists and is an array.
                        j["restored"].push_back(EntryJson(entry));
                        return j.dump();
                    });
    } catch (const std::exception& e) {  // the store's faults, and a text it cannot write
        refused = e.what();
    }
    if (refused.empty()) return true;
    Log::Warning("Garage: level " + std::to_string(entry.level) + " not kept: " + refused);
    return false;
}

}  // namespace pr::game
