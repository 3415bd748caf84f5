#include "platform/core/storage.h"

#include <climits>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/atomic_file.h"
#include "platform/core/file_read.h"
#include "platform/core/log.h"

namespace pr {

std::filesystem::path DefaultDataDirectory(const DataLocation& where) {
    if (!where.environmentVariable.empty())
        if (const char* d = std::getenv(where.environmentVariable.c_str()); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return std::filesystem::path(x) / where.folderName;
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / ".local" / "share" / where.folderName;
    return std::filesystem::current_path() / (where.folderName + "-data");
}

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

void PreferenceStore::SetFile(std::filesystem::path file) {
    file_ = std::move(file);
    values_.clear();
    Load();
}

void PreferenceStore::Load() {
    if (file_.empty()) return;
    // What a write killed in an earlier run left, before this run's first write.
    RemoveLeftoverTemporaries(file_.parent_path().empty() ? "." : file_.parent_path());
    std::string text, why;
    switch (ReadWholeFile(file_, kMaxFileBytes, text, why)) {
        case FileFault::None:
            break;
        case FileFault::Missing:
            return;
        default:
            // A folder in the file's place, say: the game goes on with the defaults.
            Log::Warning("Ignoring unreadable preferences file " + file_.string() + " (" + why +
                         ")");
            return;
    }
    const auto j = nlohmann::json::parse(text, nullptr, /*allow_exceptions*/ false);
    if (!j.is_object()) {
        Log::Warning("Ignoring unreadable preferences file " + file_.string());
        return;
    }
    for (const auto& [k, v] : j.items())
        if (v.is_number_integer() && v.get<long long>() >= INT_MIN &&
            v.get<long long>() <= INT_MAX &&
            !(v.is_number_unsigned() && v.get<unsigned long long>() > INT_MAX))
            values_[k] = v.get<int>();
}

void PreferenceStore::Save() const {
    if (file_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::string error;
    if (!WriteFileAtomically(file_, nlohmann::json(values_).dump(), error))
        Log::Warning("Cannot write preferences file " + file_.string() + " (" + error + ")");
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
    Save();
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (values_.erase(key)) Save();
}

}  // namespace pr
