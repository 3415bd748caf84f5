#pragma once
// The save store's files: one file a save, in the folder "Scriptables" of the persistent data
// directory, named exactly after the save with no extension, holding one text in the save file
// format (util/save_record.h).
//
// A save name is used as a file name only: one that is empty, absolute, holds a path separator,
// "..", or a NUL, or is longer than 255 bytes, could reach outside the folder or cannot name a
// file, so it is refused with a logged error and no file is touched.
//
// Writes replace the old file atomically: a process killed at any moment of a save leaves the
// old content or the new one. File system failures and malformed files are thrown as SaveError
// with one line that says why; a missing save is a logged warning, not an error.
//
// Another instance may share the data folder: every write and removal happens under the data
// folder's lock (platform/core/data_lock.h), and Update reads a save, changes it and writes it
// back under that lock in one go, so that two instances adding to one save both add. When the
// lock cannot be had the write goes ahead unlocked, with a logged warning.

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pr {

class SaveError : public std::runtime_error {
  public:
    explicit SaveError(const std::string& what) : std::runtime_error(what) {}
};

class SaveStore {
  public:
    static constexpr const char* kMissingWarning = "Le nom de sauvegarde n'existe pas";
    static constexpr size_t kMaxNameBytes = 255;
    // A save file larger than this is refused (SaveError) rather than read into memory.
    static constexpr size_t kMaxFileBytes = size_t(64) << 20;

    explicit SaveStore(std::filesystem::path dataDirectory);

    std::filesystem::path Folder() const;
    std::filesystem::path FileOf(const std::string& saveName) const;

    // Empty when `saveName` can name a save, else why it cannot.
    static std::string WhyRefused(std::string_view saveName);

    bool IsSaveDirectory() const;
    void CheckDirectory() const;  // when missing; throws SaveError

    // Creates the folder, then replaces the file. False (logged) for a refused name.
    bool Write(const std::string& saveName, std::string_view text) const;
    // Creates the folder, then reads the file's text. False with the warning when there is no
    // such save, false (logged) for a refused name.
    bool Read(const std::string& saveName, std::string& text) const;
    // Deletes the file; the warning when there is none. Never creates the folder.
    bool Remove(const std::string& saveName) const;

    // The save's text as it is now (nullopt when there is none) in, the text to write out
    // (nullopt: leave the save as it is).
    using Change = std::function<std::optional<std::string>(const std::optional<std::string>&)>;
    // Creates the folder, then, under the data folder's lock: reads the save, calls `change`
    // and writes what it returns. A save that cannot be read (malformed, too large, a folder)
    // throws SaveError before `change` is called and stays as it is; so does a failed write.
    // False (logged) for a refused name, else true, whether `change` wrote or not.
    bool Update(const std::string& saveName, const Change& change) const;

    // The file-level halves, for tools that name a file themselves.
    static void WriteFile(const std::filesystem::path& file, std::string_view text);
    static std::string ReadFile(const std::filesystem::path& file);

    // Whether `saveName` can name a save; logs the reason when not.
    bool Accepts(const std::string& saveName) const;

  private:
    std::string dataDirectory_;
};

}  // namespace pr
