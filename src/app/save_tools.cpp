/*
 * Moves save data between a save file and the caller's streams as JSON text: one function prints a
 * file's text, the other compacts its input and stores it. Text that is not JSON goes neither way,
 * and failures become one line on `err` and a status of 1.
 */
#include "app/save_tools.h"

#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "util/save_store.h"

namespace pr::app {

int SaveRead(const std::filesystem::path& file, std::FILE* out, std::FILE* err) {
    std::string text;
    try {
        text = SaveStore::ReadFile(file);
    } catch (const SaveError& e) {
        std::fprintf(err, "pipe-restore: %s\n", e.what());
        return 1;
    }
    // A load would refuse a text that is not JSON, so the file is no save either.
    if (!nlohmann::json::accept(text)) {
        std::fprintf(err, "pipe-restore: %s: the text it holds is not JSON\n", file.c_str());
        return 1;
    }
    std::fwrite(text.data(), 1, text.size(), out);
    // The newline belongs to the printed text only; SaveWrite's parse drops it when the output is
    // fed back.
    std::fputc('\n', out);
    return 0;
}

int SaveWrite(const std::filesystem::path& file, std::istream& in, std::FILE* err) {
    const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string compact;
    try {
        // An ordered_json keeps keys as they came: `{ "b": 1, "a": 2 }` becomes `{"b":1,"a":2}`,
        // unsorted.
        compact = nlohmann::ordered_json::parse(input).dump();
    } catch (const nlohmann::json::exception& e) {
        std::fprintf(err, "pipe-restore: standard input is not JSON: %s\n", e.what());
        return 1;
    }
    try {
        SaveStore::WriteFile(file, compact);
    } catch (const SaveError& e) {
        std::fprintf(err, "pipe-restore: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace pr::app
