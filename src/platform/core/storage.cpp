#include "platform/core/storage.h"

#include <climits>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/atomic_file.h"
#include "platform/core/data_lock.h"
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
    if (auto stored = ReadFile()) values_ = std::move(*stored);
}

std::optional<std::map<std::string, int>> PreferenceStore::ReadFile() const {
    const Result<std::string, FileReadFault> read = ReadWholeFile(file_, kMaxFileBytes);
    if (!read) {
        if (read.fault().kind == FileFault::Missing) return std::map<std::string, int>{};
        // A folder in the file's place, say: the game goes on with the defaults.
        Log::Warning("Ignoring unreadable preferences file " + file_.string() + " (" +
                     read.fault().why + ")");
        return std::nullopt;
    }
    const std::string& text = *read;
    const auto j = nlohmann::json::parse(text, nullptr, /*allow_exceptions*/ false);
    if (!j.is_object()) {
        Log::Warning("Ignoring unreadable preferences file " + file_.string());
        return std::nullopt;
    }
    std::map<std::string, int> values;
    for (const auto& [k, v] : j.items())
        if (v.is_number_integer() && v.get<long long>() >= INT_MIN &&
            v.get<long long>() <= INT_MAX &&
            !(v.is_number_unsigned() && v.get<unsigned long long>() > INT_MAX))
            values[k] = v.get<int>();
    return values;
}

void PreferenceStore::Modify(const std::function<void(std::map<std::string, int>&)>& change) {
    if (file_.empty()) {
        change(values_);
        return;
    }
    const std::filesystem::path folder = file_.parent_path().empty() ? "." : file_.parent_path();
    const DataFolderLock lock(folder);
    if (!lock.held()) Log::Warning("Writing preferences unlocked: " + lock.why());
    // An unreadable file is replaced by what this run knows, as a whole write always did.
    const std::optional<std::map<std::string, int>> stored = ReadFile();
    std::map<std::string, int> values = stored.value_or(values_);
    change(values);
    const bool same = stored && *stored == values;
    values_ = std::move(values);
    if (same) return;
    std::string error;
    if (!WriteFileAtomically(file_, nlohmann::json(values_).dump(), error))
        Log::Warning("Cannot write preferences file " + file_.string() + " (" + error + ")");
}

void PreferenceStore::Save() const {
    if (file_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    const DataFolderLock lock(file_.parent_path().empty() ? "." : file_.parent_path());
    std::string error;
    if (!WriteFileAtomically(file_, nlohmann::json(values_).dump(), error))
        Log::Warning("Cannot write preferences file " + file_.string() + " (" + error + ")");
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    Modify([&](std::map<std::string, int>& values) { values[key] = value; });
}

void PreferenceStore::DeleteKey(const std::string& key) {
    // Gone from the file too when another instance stored it meanwhile.
    Modify([&](std::map<std::string, int>& values) { values.erase(key); });
}

int PreferenceStore::Update(const std::string& key, int fallback,
                            const std::function<int(int)>& change) {
    int result = 0;
    Modify([&](std::map<std::string, int>& values) {
        const auto it = values.find(key);
        result = change(it == values.end() ? fallback : it->second);
        values[key] = result;
    });
    return result;
}

}  // namespace pr
