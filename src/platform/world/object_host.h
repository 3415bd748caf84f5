#pragma once
// ObjectHost: what the scene objects (GameObject, Component, Transform) need of the world that
// owns them, so that they are built against this and not against World. The services they call
// on hot paths (a pose write touches the physics scene, many tweens write poses every frame; a
// transform takes and gives back its slab entry) are held here directly, plain calls; the few
// lifecycle calls that need the world's lists (activation, adding a component, finding by path,
// moving in the hierarchy) are virtual, and World implements them.

#include <cstddef>
#include <string_view>

#include "platform/core/handle.h"

namespace pr {

class Component;
class GameObject;
class Logger;
class PhysicsScene;
class RoutineScheduler;
class TraceListener;
class Transform;
class TypeRegistry;
class World;
struct TypeInfo;
namespace detail {
class TransformSlab;
}

class ObjectHost {
  public:
    // Each outlives the objects of the world that hands them in.
    struct Services {
        World* world;
        PhysicsScene* physics;
        detail::TransformSlab* transforms;
        const SlotTable<GameObject>* objects;
        RoutineScheduler* routines;
        Logger* log;
        const TypeRegistry* types;
    };

    ObjectHost(const ObjectHost&) = delete;
    ObjectHost& operator=(const ObjectHost&) = delete;

    World& world() const { return *services_.world; }

  protected:
    explicit ObjectHost(const Services& services) : services_(services) {}
    ~ObjectHost() = default;

    TraceListener* tracer_ = nullptr;  // not owned; null for none

  private:
    friend class Component;
    friend class GameObject;
    friend class LocalPose;
    friend class Transform;

    GameObject* Resolve(Handle h) const { return services_.objects->Resolve(h); }

    virtual void Register(GameObject& o, Component& c, const TypeInfo& type) = 0;
    virtual void Activate(GameObject& o) = 0;    // o became active in the hierarchy
    virtual void Deactivate(GameObject& o) = 0;  // o became inactive in the hierarchy
    virtual void RunEnable(Component& c) = 0;
    virtual void RunDisable(Component& c) = 0;
    // Null `from`: from the scene's roots.
    virtual GameObject* FindFrom(const GameObject* from, std::string_view path) const = 0;
    // The transform of `o` now hangs under `parent`'s (null: a root): the lists of children and
    // roots follow, then activity.
    virtual void Reparented(GameObject& o, GameObject* parent) = 0;
    virtual size_t ChildCount(const GameObject& o) const = 0;
    virtual Transform* ChildTransform(const GameObject& o, size_t index) const = 0;  // null: none

    Services services_;
};

}  // namespace pr
