/*
 * Finds or creates the one component that hosts tween routines. The static stops go through
 * Instance, which reads a slot kept per world and fills it when it yields no host.
 */
#include "tween/routine_host.h"

#include "platform/world/game_object.h"
#include "platform/world/world.h"

RoutineHost& RoutineHost::Instance() {
    pr::World* world = pr::World::Current();
    if (!world) throw std::logic_error("RoutineHost: no running world");
    pr::Ref<RoutineHost>& registered = world->PerWorld<InstanceSlot>().instance;
    // Null covers both a slot never filled and a host since destroyed.
    if (RoutineHost* host = registered.get()) return *host;
    pr::GameObject& object = world->CreateObject(kObjectName);
    object.SetHidden(true);
    RoutineHost& host = object.AddComponent<RoutineHost>();
    // The creation hook registers it; inside a scene build that hook comes later, so register now.
    registered = host;
    return host;
}

void RoutineHost::StopOne(pr::RoutineHandle handle) {
    Instance().StopRoutine(handle);
}

void RoutineHost::StopAll() {
    Instance().StopAllRoutines();
}

void RoutineHost::OnCreate() {
    world().PerWorld<InstanceSlot>().instance = *this;
}
