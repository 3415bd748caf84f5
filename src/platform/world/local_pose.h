#pragma once
// LocalPose: a weak reference to the local pose of a transform, for code that writes it every
// frame (tweens). While the object lives, a write costs one compare and touches only the pose's
// own entry of its world's dense pose storage (and the physics scene's change count, through the
// object's host, as Transform's setters do); once the object is destroyed it writes nothing and
// returns false.
//
// A pose must not outlive its object's world: keep it where that world's lifetime bounds it,
// such as a routine of the same world (which ends with it), the way the tweens do.
//
//   pr::LocalPose pose(target);
//   if (!pose.SetLocalPosition(p)) return;  // the object has gone

#include <cstdint>

#include "platform/services/physics/physics.h"
#include "platform/world/object_host.h"
#include "platform/world/transform.h"

namespace pr {

class LocalPose {
  public:
    // Names nothing: every write returns false.
    LocalPose() = default;
    explicit LocalPose(Transform& t)
        : host_(t.host_), data_(t.data_), generation_(t.data_->generation) {}

    bool SetLocalPosition(Vector3 p) const {
        return Write([p](detail::TransformData& d) { d.localPosition = p; });
    }
    bool SetLocalRotation(Rotation r) const {
        return Write([r](detail::TransformData& d) { d.localRotation = r; });
    }
    bool SetLocalScale(Vector3 s) const {
        return Write([s](detail::TransformData& d) { d.localScale = s; });
    }
    // Starts fetching the entry for a write to come. Harmless on any entry, even a freed one.
    void Prefetch() const { __builtin_prefetch(data_, 1); }

  private:
    template <class F>
    bool Write(F write) const {
        // The world keeps a freed entry's storage, its generation moved on, while it lives.
        if (!host_ || data_->generation != generation_) return false;
        write(*data_);
        host_->services_.physics->Touch();
        return true;
    }

    const ObjectHost* host_ = nullptr;  // null: names nothing
    detail::TransformData* data_ = nullptr;
    uint32_t generation_ = 0;
};

}  // namespace pr
