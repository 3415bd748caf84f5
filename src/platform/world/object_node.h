#pragma once
// ObjectNode: the part of a scene object that its components read of it on every frame (its
// transform, whether it is active, its name), so that Component is built against this and not
// against GameObject, which owns the components. GameObject is the only kind of node.

#include <string>
#include <utility>

#include "platform/world/object_host.h"
#include "platform/world/transform.h"

namespace pr {

class GameObject;

class ObjectNode {
  public:
    ObjectNode(const ObjectNode&) = delete;
    ObjectNode& operator=(const ObjectNode&) = delete;

    const std::string& name() const { return name_; }
    World& world() const { return host_->world(); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

  protected:
    ObjectNode(ObjectHost& host, GameObject& self, std::string name)
        : host_(&host), transform_(self, host), name_(std::move(name)) {}
    ~ObjectNode() = default;

    // The transform next to the host pointer: many tweens write poses every frame, and every
    // write reads both (the physics scene learns of the move).
    ObjectHost* host_;
    Transform transform_;
    std::string name_;
    bool activeInHierarchy_ = true;

  private:
    friend class Component;
    GameObject& self() const { return transform_.gameObject(); }
};

}  // namespace pr
