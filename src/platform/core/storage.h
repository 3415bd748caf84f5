#pragma once
// Storage: the persistent data directory and the integer preference store kept in it
// ("preferences.json"). The app chooses the directory (WorldSettings::dataDirectory), or names
// its folder and the environment variable that overrides it (DataLocation).
//
// Another instance may share the file. Each change is a read-modify-write of its one key under
// the data folder's lock (core/data_lock.h): the file as it is now, with this key changed, is
// written back, so what the other instance stored meanwhile stays, and this store takes it in.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace pr {

// Where an app keeps its data when it is handed no directory: $<environmentVariable> when that
// is set and not empty, else $XDG_DATA_HOME/<folderName>, else ~/.local/share/<folderName>, else
// <folderName>-data in the working directory.
struct DataLocation {
    std::string folderName = "app";
    std::string environmentVariable;  // none when empty
};
std::filesystem::path DefaultDataDirectory(const DataLocation& where);

class PreferenceStore {
  public:
    explicit PreferenceStore(std::filesystem::path file = {});
    void SetFile(std::filesystem::path file);  // loads it
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value);  // written through at once
    void DeleteKey(const std::string& key);
    // Sets `key` to `change` of its value as stored now (`fallback` when it has none), in one
    // locked read-modify-write, and returns the new value: two instances counting up at once
    // both count.
    int Update(const std::string& key, int fallback, const std::function<int(int)>& change);
    // Writes this store's values as the whole file, whatever it holds now.
    void Save() const;

    // A preferences file larger than this is ignored, with a warning.
    static constexpr size_t kMaxFileBytes = size_t(1) << 20;

  private:
    void Load();
    // The values the file holds now, or nullopt when it cannot be read as preferences.
    std::optional<std::map<std::string, int>> ReadFile() const;
    // Under the folder's lock: `change` applied to the file's values as they are now (this
    // store's own when the file cannot be read), written back and kept.
    void Modify(const std::function<void(std::map<std::string, int>&)>& change);
    std::filesystem::path file_;
    std::map<std::string, int> values_;
};

// The running world's storage (defined in engine/facades.cpp, like every free function that reads
// the current world).
namespace Storage {
const std::filesystem::path& persistentDataPath();
}
namespace Prefs {
bool HasKey(const std::string& key);
int GetInt(const std::string& key, int fallback = 0);
void SetInt(const std::string& key, int value);
void DeleteKey(const std::string& key);
int Update(const std::string& key, int fallback, const std::function<int(int)>& change);
}  // namespace Prefs

}  // namespace pr
