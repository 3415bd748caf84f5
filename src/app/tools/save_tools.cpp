#include "app/tools/save_tools.h"

#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "app/fault_line.h"
#include "platform/core/atomic_file.h"
#include "platform/core/file_read.h"
#include "platform/core/json_text.h"
#include "util/save_store.h"

namespace pr::app {

int SaveRead(const std::filesystem::path& file, std::FILE* out, std::FILE* err) {
    std::string text;
    try {
        text = SaveStore::ReadFile(file);
    } catch (const SaveError& e) {
        PrintFault(err, e.what());
        return 1;
    }
    // A load would refuse a text that is not JSON, so the file is no save either.
    if (!nlohmann::json::accept(text)) {
        PrintFault(err, file.string() + ": the text it holds is not JSON");
        return 1;
    }
    std::fwrite(text.data(), 1, text.size(), out);
    std::fputc('\n', out);
    return 0;
}

int SaveWrite(const std::filesystem::path& file, std::istream& in, std::FILE* err) {
    // No more than a save file may hold, and one byte to tell that there was more.
    std::string input;
    char chunk[1 << 16];
    while (input.size() <= SaveStore::kMaxFileBytes && in.read(chunk, sizeof chunk).gcount() > 0)
        input.append(chunk, size_t(in.gcount()));
    if (input.size() > SaveStore::kMaxFileBytes) {
        std::fprintf(err, "pipe-restore: standard input is larger than a save may be (%s)\n",
                     ByteCount(SaveStore::kMaxFileBytes).c_str());
        return 1;
    }
    const Result<nlohmann::ordered_json, JsonTextFault> parsed =
        ParseJsonText<nlohmann::ordered_json>(input, kSaveTextNesting);
    if (!parsed) {
        const JsonTextFault& fault = parsed.fault();
        PrintFault(err, "standard input is not JSON: " + fault.pointer +
                            (fault.pointer.empty() ? "" : ": ") + fault.what);
        return 1;
    }
    const nlohmann::ordered_json& value = *parsed;
    // Strings were checked as UTF-8 by the parser: writing them back cannot fail.
    const std::string compact = value.dump();
    // What an earlier write here left when it was killed.
    RemoveLeftoverTemporaries(file.parent_path().empty() ? "." : file.parent_path());
    try {
        SaveStore::WriteFile(file, compact);
    } catch (const SaveError& e) {
        PrintFault(err, e.what());
        return 1;
    }
    return 0;
}

}  // namespace pr::app
