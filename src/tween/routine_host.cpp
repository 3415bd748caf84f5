#include "tween/routine_host.h"

#include "platform/game_object.h"
#include "platform/world.h"

pr::Ref<RoutineHost> RoutineHost::_instance;

namespace {
// The registered host, if it still lives in the running world. The id may come from an earlier
// world (tests build several), so it is checked against the current one and the host's type.
RoutineHost* Registered(const pr::Ref<RoutineHost>& ref) {
    pr::World* world = pr::World::Current();
    if (!world || ref.IsNull()) return nullptr;
    auto* host = dynamic_cast<RoutineHost*>(world->ResolveComponent(ref.handle()));
    if (!host || &host->world() != world) return nullptr;
    return host;
}
}  // namespace

RoutineHost& RoutineHost::Instance() {
    if (RoutineHost* host = Registered(_instance)) return *host;
    pr::World* world = pr::World::Current();
    if (!world) throw std::logic_error("RoutineHost: no running world");
    pr::GameObject& object = world->CreateObject(kObjectName);
    object.SetHidden(true);
    RoutineHost& host = object.AddComponent<RoutineHost>();
    // The creation hook registers it; inside a scene build that hook comes later, so register now.
    _instance = host;
    return host;
}

void RoutineHost::StopOne(pr::RoutineHandle handle) {
    Instance().StopRoutine(handle);
}

void RoutineHost::StopAll() {
    Instance().StopAllRoutines();
}

void RoutineHost::OnCreate() {
    _instance = *this;
}
