#include "shell/showroom_memory.h"

#include "platform/core/log.h"
#include "platform/world/type_registry.h"
#include "util/io_manager.h"

namespace pr::shell {

void ShowroomMemory::OnStart() {
    // Said once here: every frame after would say it again.
    if (!selector) {
        Log::Error("Showroom: no selector to remember");
        return;
    }
    remembered_ = selector->shownIndex();
    IOManager* io = IOManager::Instance();
    if (!io) return;
    ShowroomChoice choice{remembered_};
    try {
        io->Load(saveName, choice);
    } catch (const SaveError& e) {
        // A damaged save costs the choice, not the scene.
        Log::Warning(std::string("Showroom: ") + e.what());
        return;
    }
    if (choice.shown == remembered_) return;
    if (choice.shown < 0 || choice.shown >= static_cast<int>(selector->SceneObjectsList.size())) {
        Log::Warning("Showroom: the saved choice " + std::to_string(choice.shown) +
                     " is not in the list");
        return;
    }
    selector->SelectSceneObject(choice.shown);
    remembered_ = choice.shown;
}

// The choice changes only on a click: the save is written then, not every frame.
void ShowroomMemory::OnUpdate() {
    if (!selector) return;
    const int shown = selector->shownIndex();
    if (shown == remembered_) return;
    remembered_ = shown;
    IOManager* io = IOManager::Instance();
    if (!io) return;
    try {
        io->Save(saveName, ShowroomChoice{shown});
    } catch (const SaveError& e) {
        Log::Error(std::string("Showroom: ") + e.what());
    }
}

void ShowroomMemory::Register(TypeRegistry& r) {
    r.Register<ShowroomChoice>("ShowroomChoice").Field("shown", &ShowroomChoice::shown);
    r.Register<ShowroomMemory>("ShowroomMemory", kExecutionOrder)
        .Field("selector", &ShowroomMemory::selector)
        .Field("saveName", &ShowroomMemory::saveName);
}

}  // namespace pr::shell
