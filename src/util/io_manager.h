#pragma once
// IOManager: the save store, a scene manager. Save writes an object of any registered type (a
// component or a plain data type) as JSON to a named save; Load overwrites an existing object's
// fields with the members a save holds; Delete removes a save. Files, names and the file format
// are SaveStore's (util/save_store.h).
//
// Errors: a refused save name is logged and touches nothing. A missing save is the warning
// "Le nom de sauvegarde n'existe pas" and changes nothing. Everything else that goes wrong (a
// malformed file, a text whose members have the wrong types, a file system failure) throws
// SaveError, which says why and names the file; the object and the old file are then as they
// were.

#include <string>

#include "platform/world/json_serializer.h"
#include "platform/world/world.h"
#include "util/managers.h"
#include "util/save_store.h"

namespace pr {

class IOManager : public SceneSingleton<IOManager> {
  public:
    static constexpr const char* kClassName = "IOManager";
    static constexpr int kExecutionOrder = -30;

    template <class T>
    void Save(const std::string& saveName, const T& scriptable) {
        const SaveStore store = Store();
        if (!store.Accepts(saveName)) return;
        std::string text;
        try {
            text = JsonSerializer::ToJson(world().types(), scriptable);
        } catch (const JsonFieldError& e) {
            throw SaveError("cannot save \"" + saveName + "\": " + e.what());
        }
        store.Write(saveName, text);
    }

    template <class T>
    void Load(const std::string& saveName, T& scriptable) {
        const SaveStore store = Store();
        std::string text;
        if (!store.Read(saveName, text)) return;
        try {
            JsonSerializer::FromJsonOverwrite(world().types(), text, scriptable);
        } catch (const JsonFieldError& e) {
            throw SaveError(store.FileOf(saveName).string() + ": " + e.what());
        }
    }

    void Delete(const std::string& saveName);

  protected:
    // Removes what saves killed in an earlier run left in the save folder.
    void Init() override;

  private:
    SaveStore Store() const { return SaveStore(world().dataDirectory()); }
};

}  // namespace pr
