#include "platform/world/component.h"

#include "platform/world/game_object.h"
#include "platform/world/world.h"

namespace pr {

Transform& Component::transform() const {
    return object_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (on) {
        if (object_->activeInHierarchy()) world_->RunEnable(*this);
    } else {
        world_->RunDisable(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!object_->activeInHierarchy()) {
        world_->log().Write(LogLevel::Error, "Routine '" + object_->name() +
                                                 "' couldn't be started because the object is "
                                                 "inactive");
        return {};
    }
    return world_->routines().Start(handle_, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    world_->routines().StopOf(handle_, handle);
}

void Component::StopAllRoutines() {
    world_->routines().StopAllOf(handle_);
}

}  // namespace pr
