#include "util/save_store.h"

#include <iterator>
#include <system_error>
#include <vector>

#include "platform/core/atomic_file.h"
#include "platform/core/data_lock.h"
#include "platform/core/file_read.h"
#include "platform/core/log.h"
#include "util/save_record.h"

namespace pr {

namespace fs = std::filesystem;

SaveStore::SaveStore(fs::path dataDirectory) : dataDirectory_(dataDirectory.string()) {}

// Plain concatenation: the names that could make it reach elsewhere never get this far.
fs::path SaveStore::Folder() const {
    return dataDirectory_ + "/Scriptables";
}

fs::path SaveStore::FileOf(const std::string& saveName) const {
    return dataDirectory_ + "/Scriptables/" + saveName;
}

std::string SaveStore::WhyRefused(std::string_view name) {
    if (name.empty()) return "il est vide";
    if (name.size() > kMaxNameBytes) return "il dépasse 255 octets";
    if (name.find('\0') != std::string_view::npos) return "il contient un caractère NUL";
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return "il contient un séparateur de chemin";
    if (name.find("..") != std::string_view::npos) return "il contient \"..\"";
    if (name == ".") return "il désigne le dossier lui-même";
    return {};
}

bool SaveStore::Accepts(const std::string& saveName) const {
    const std::string why = WhyRefused(saveName);
    if (why.empty()) return true;
    Log::Error("Nom de sauvegarde refusé : " + why);
    return false;
}

bool SaveStore::IsSaveDirectory() const {
    std::error_code ec;
    return fs::is_directory(Folder(), ec);
}

void SaveStore::CheckDirectory() const {
    if (IsSaveDirectory()) return;
    std::error_code ec;
    fs::create_directories(Folder(), ec);
    if (ec || !IsSaveDirectory())
        throw SaveError("cannot create the folder " + Folder().string() + ": " +
                        (ec ? ec.message() : "a file is in the way"));
}

void SaveStore::WriteFile(const fs::path& file, std::string_view text) {
    const Result<std::vector<uint8_t>> bytes = EncodeSaveRecord(text);
    if (!bytes) throw SaveError(file.string() + ": " + bytes.error());
    const std::string_view raw(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    std::string error;
    if (!WriteFileAtomically(file, raw, error)) throw SaveError(error);
}

std::string SaveStore::ReadFile(const fs::path& file) {
    const Result<std::string, FileReadFault> read = ReadWholeFile(file, kMaxFileBytes);
    if (!read) {
        switch (read.fault().kind) {
            case FileFault::Missing:
                throw SaveError("cannot open " + file.string() + ": " + read.fault().why);
            case FileFault::Folder:
                throw SaveError(file.string() + ": is a folder, not a save file");
            default:
                throw SaveError(file.string() + ": " + read.fault().why);
        }
    }
    const std::string& raw = *read;
    Result<std::string> text =
        DecodeSaveRecord(reinterpret_cast<const uint8_t*>(raw.data()), raw.size());
    if (!text) throw SaveError(file.string() + ": " + text.error());
    return *std::move(text);
}

namespace {
// The data folder's lock, its failure logged (the write goes ahead: see data_lock.h).
void WarnUnlocked(const DataFolderLock& lock) {
    if (!lock.held()) Log::Warning("Writing the save unlocked: " + lock.why());
}
}  // namespace

bool SaveStore::Write(const std::string& saveName, std::string_view text) const {
    if (!Accepts(saveName)) return false;
    CheckDirectory();
    const DataFolderLock lock(dataDirectory_);
    WarnUnlocked(lock);
    WriteFile(FileOf(saveName), text);
    return true;
}

bool SaveStore::Update(const std::string& saveName, const Change& change) const {
    if (!Accepts(saveName)) return false;
    CheckDirectory();
    const DataFolderLock lock(dataDirectory_);
    WarnUnlocked(lock);
    std::optional<std::string> current;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(FileOf(saveName), ec))) current = ReadFile(FileOf(saveName));
    if (const std::optional<std::string> next = change(current)) WriteFile(FileOf(saveName), *next);
    return true;
}

bool SaveStore::Read(const std::string& saveName, std::string& text) const {
    if (!Accepts(saveName)) return false;
    CheckDirectory();
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(FileOf(saveName), ec))) {
        Log::Warning(kMissingWarning);
        return false;
    }
    text = ReadFile(FileOf(saveName));
    return true;
}

bool SaveStore::Remove(const std::string& saveName) const {
    if (!Accepts(saveName)) return false;
    const fs::path file = FileOf(saveName);
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(file, ec);
    if (!fs::exists(st)) {
        Log::Warning(kMissingWarning);
        return false;
    }
    if (fs::is_directory(st)) throw SaveError(file.string() + ": is a folder, not a save file");
    const DataFolderLock lock(dataDirectory_);
    WarnUnlocked(lock);
    if (!fs::remove(file, ec) || ec)
        throw SaveError("cannot delete " + file.string() + ": " + ec.message());
    return true;
}

}  // namespace pr
