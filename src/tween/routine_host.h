#pragma once
// RoutineHost: the component on which every tween routine runs. It lives on a hidden scene object
// of the scene that was active when the first tween (or stop) asked for it, and dies with that
// scene: unloading it ends every running tween without its completion action, and the next call
// creates a fresh host in the new scene.

#include "platform/core/ref.h"
#include "platform/services/routine.h"
#include "platform/world/component.h"

class RoutineHost : public pr::Component {
  public:
    // The registered host of the current world; creates one on a hidden object when there is none
    // or when the registered one has been destroyed. RoutineHost must be registered in that
    // world's type registry (RegisterTweenTypes).
    static RoutineHost& Instance();
    // Stops that routine on Instance(); no completion action runs.
    static void StopOne(pr::RoutineHandle handle);
    // Stops every routine on Instance(), that is every running tween.
    static void StopAll();

    // Name of the hidden object a host is created on.
    static constexpr const char* kObjectName = "Plindo Routine Manager";

  protected:
    // Any host, however it was made, registers itself as the one to use.
    void OnCreate() override;

  private:
    // The registered host of a world, kept by that world.
    struct InstanceSlot {
        pr::Ref<RoutineHost> instance;
    };
};
