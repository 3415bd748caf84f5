/*
 * Passes a component's enabling and its routines on to its host, with the component's own handle
 * as the owner of each routine.
 */
#include "platform/world/component.h"

#include "platform/core/log.h"
#include "platform/services/routine_scheduler.h"

namespace pr {

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (on) {
        // Under an inactive object only the flag changes, and no enable runs here.
        if (object_->activeInHierarchy()) host_->RunEnable(*this);
    } else {
        host_->RunDisable(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!object_->activeInHierarchy()) {
        host_->services_.log->Write(LogLevel::Error, "Routine '" + object_->name() +
                                                         "' couldn't be started because the "
                                                         "object is inactive");
        return {};
    }
    return host_->services_.routines->Start(handle_, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    // Passing handle_ limits the stop to routines this component hosts; another component's handle
    // does nothing.
    host_->services_.routines->StopOf(handle_, handle);
}

void Component::StopAllRoutines() {
    host_->services_.routines->StopAllOf(handle_);
}

}  // namespace pr
