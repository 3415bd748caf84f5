#pragma once
// Storage: the persistent data directory and the integer preference store kept in it
// ("preferences.json"). The app chooses the directory (WorldSettings::dataDirectory), or names
// its folder and the environment variable that overrides it (DataLocation).

#include <filesystem>
#include <map>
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
    void Save() const;

    // A preferences file larger than this is ignored, with a warning.
    static constexpr size_t kMaxFileBytes = size_t(1) << 20;

  private:
    void Load();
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
}  // namespace Prefs

}  // namespace pr
