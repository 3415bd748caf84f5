#pragma once
// Transform: the position, rotation and scale of a scene object relative to its parent.
// It lives inside its GameObject; Ref<Transform> is the object's id. The local pose itself is
// kept in the world's dense pose storage (detail/transform_slab.h).

#include <cstddef>

#include "platform/core/math/rotation.h"
#include "platform/core/math/vector.h"
#include "platform/world/detail/transform_slab.h"

namespace pr {

class GameObject;
class ObjectHost;

enum class Space { World, Self };

class Transform {
  public:
    Transform(GameObject& owner, ObjectHost& host);
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const { return parent_; }
    size_t childCount() const;
    Transform& GetChild(size_t index) const;  // throws std::out_of_range past the last child
    // Keeps the world pose when worldPositionStays, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    Vector3 localPosition() const { return data_->localPosition; }
    void SetLocalPosition(Vector3 p);
    Rotation localRotation() const { return data_->localRotation; }
    void SetLocalRotation(Rotation r);
    Vector3 localEulerAngles() const { return data_->localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Rotation::Euler(e)); }
    Vector3 localScale() const { return data_->localScale; }
    void SetLocalScale(Vector3 s);

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Rotation rotation() const;
    void SetRotation(Rotation world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Rotation::Euler(e)); }
    Vector3 lossyScale() const;
    // position(), rotation() and lossyScale() in one walk up the parents.
    void GetWorldPose(Vector3& position, Rotation& rotation, Vector3& scale) const;

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    // Moves by `offset` in world space, or along the transform's own axes (its rotation, not its
    // scale) with Space::Self.
    void Translate(Vector3 offset, Space relativeTo = Space::World);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());
    // Turns the transform's position and rotation by `degrees` about the line through `point`
    // along `axis` (world space).
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

  private:
    friend class World;
    friend class LocalPose;
    // Every change of a pose goes through here: the physics scene's cached shapes are stale.
    void Moved();

    GameObject* owner_;
    ObjectHost* host_;
    detail::TransformData* data_;
    // The parent object's transform: a parent outlives its children (destroying it destroys
    // them first), so the pointer stays good; world poses walk it.
    Transform* parent_ = nullptr;
};

}  // namespace pr
