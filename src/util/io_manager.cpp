/*
 * Clears leftover temporaries at creation and forwards deletions to the save store.
 */
#include "util/io_manager.h"

#include "platform/core/atomic_file.h"

namespace pr {

void IOManager::Init() {
    RemoveLeftoverTemporaries(Store().Folder());
}

void IOManager::Delete(const std::string& saveName) {
    Store().Remove(saveName);
}

}  // namespace pr
