#pragma once
// Component: the base of everything that lives on a scene object. The frame loop calls its hooks
// (creation, enable, start-up, per-frame, after-frame, disable, destruction) in the execution
// order of its type; it hosts routines.

#include <cstdint>

#include "platform/core/handle.h"
#include "platform/core/ref.h"
#include "platform/services/routine.h"
#include "platform/world/object_host.h"
#include "platform/world/object_node.h"

namespace pr {

class GameObject;
struct TypeInfo;

class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return object_->self(); }
    Transform& transform() const { return object_->transform(); }
    World& world() const { return host_->world(); }
    Handle handle() const { return handle_; }
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

    // Runs `routine` up to its first wait before returning. A routine that ends before its first
    // wait returns a handle that already reads as finished.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

  protected:
    Component() = default;

    virtual void OnCreate() {}  // first time the object is active in the hierarchy
    virtual void OnEnable() {}
    virtual void OnStart() {}       // before the first per-frame hook
    virtual void OnUpdate() {}      // every frame
    virtual void OnLateUpdate() {}  // every frame, after routines and animation
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class World;
    friend class GameObject;
    ObjectNode* object_ = nullptr;
    ObjectHost* host_ = nullptr;
    const TypeInfo* type_ = nullptr;
    Handle handle_;
    uint64_t sequence_ = 0;  // creation order, breaks execution-order ties
    uint32_t routines_ = 0;  // running routines it hosts, so stopping none costs nothing
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroying_ = false;
};

}  // namespace pr
