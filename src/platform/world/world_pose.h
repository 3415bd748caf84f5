#pragma once
// WorldPose: a transform's world pose read once, for mapping many points at a time (every vertex
// of a mesh). Transform::TransformPoint and InverseTransformPoint walk the parents again for
// each point; these give the same results bit for bit, as long as nothing in the chain moves.

#include "platform/core/math/rotation.h"
#include "platform/core/math/vector.h"
#include "platform/world/transform.h"

namespace pr {

class WorldPose {
  public:
    WorldPose() = default;
    explicit WorldPose(const Transform& t)
        : position_(t.position()),
          scale_(t.lossyScale()),
          rotation_(t.rotation()),
          inverse_(Rotation::Inverse(rotation_)) {}

    Vector3 scale() const { return scale_; }

    Vector3 TransformPoint(Vector3 local) const {
        return position_ + rotation_ * Vector3::Scale(scale_, local);
    }
    Vector3 InverseTransformPoint(Vector3 world) const {
        const Vector3 v = inverse_ * (world - position_);
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        return {div(v.x, scale_.x), div(v.y, scale_.y), div(v.z, scale_.z)};
    }
    // The same pose to the bit: what was worked out from the other still holds.
    bool operator==(const WorldPose&) const = default;

  private:
    Vector3 position_, scale_;
    Rotation rotation_, inverse_;
};

}  // namespace pr
