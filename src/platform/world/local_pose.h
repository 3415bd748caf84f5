#pragma once
// LocalPose: a weak reference to the local pose of a transform, for code that writes it every
// frame (tweens). While the object lives and its world is the current one, a write costs two
// compares and touches only the pose's own entry of the world's dense pose storage; once the
// object is destroyed, or in another world, it writes nothing and returns false.
//
//   pr::LocalPose pose(target);
//   if (!pose.SetLocalPosition(p)) return;  // the object has gone

#include <cstdint>

#include "platform/world/transform.h"
#include "platform/world/world.h"

namespace pr {

class LocalPose {
  public:
    // Names nothing: every write returns false.
    LocalPose() = default;
    explicit LocalPose(Transform& t)
        : data_(t.data_),
          generation_(t.data_->generation),
          worldTag_(t.gameObject().world().tag()) {}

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
        World* w = World::Current();
        // The tag first: tags are never reused, so a current world with this tag is the live
        // world that owns the entry, and the entry may be read.
        if (!w || w->tag() != worldTag_ || data_->generation != generation_) return false;
        write(*data_);
        w->physics().Touch();  // as Transform's setters do
        return true;
    }

    detail::TransformData* data_ = nullptr;
    uint32_t generation_ = 0;
    uint32_t worldTag_ = 0;  // 0: no world's
};

}  // namespace pr
