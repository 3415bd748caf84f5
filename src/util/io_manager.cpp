/*
 * Removes a save through a store built on the world's data directory.
 */
#include "util/io_manager.h"

namespace pr {

void IOManager::Delete(const std::string& saveName) {
    Store().Remove(saveName);
}

}  // namespace pr
