/*
 * Holds the working parts of the rendering components: per-renderer materials, particle emission
 * and camera projection. A particle system joins its world's field once, on creation; each frame
 * AdvanceParticles asks the joined systems what is due, spawns it and then advances the field. The
 * camera conversions share one perspective, built from the capped vertical field of view and the
 * screen's aspect.
 */
#include "platform/components/renderers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/math/mathf.h"
#include "platform/world/world.h"

namespace pr {

// Once the copy exists, later changes to sharedMaterial no longer reach this renderer. With no
// shared material a default one is made, so the reference is valid either way.
Material& MeshRenderer::material() {
    if (!instance_)
        instance_ = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                   : std::make_shared<Material>();
    return *instance_;
}

void ParticleSystem::OnCreate() {
    world().particles().Join(handle());
}

ParticleBurst ParticleSystem::TakeDue(float dt) {
    int spawn = 0;
    if (emitCount() != spawnedBursts_) {
        // Counts activations since the last call, so several between two frames add up: 3 emitted,
        // 1 spawned and a burstCount of 40 give 80. Unlike the looping share, bursts are paid out
        // even if the system has since been disabled.
        spawn += burstCount * int(emitCount() - spawnedBursts_);
        spawnedBursts_ = emitCount();
    }
    if (loop && rate > 0 && isActiveAndEnabled()) {
        // The fraction carries over, so low rates are not lost to rounding. With rate 50 and dt
        // 0.25 the sum is 12.5: 12 spawn and 0.5 stays, and the next frame spawns 13.
        carry_ += rate * dt;
        spawn += int(carry_);
        carry_ -= std::floor(carry_);
    }
    if (spawn == 0) return {};
    return {transform().position(), spawn, speed, lifetime, size, gravity, startColor, endColor};
}

namespace systems {
void AdvanceParticles(World& world) {
    ParticleField& field = world.particles();
    if (field.idle()) return;
    const float dt = world.clock().deltaTime;
    std::vector<Handle>& joined = field.systems();
    for (Handle& h : joined)
        if (auto* ps = dynamic_cast<ParticleSystem*>(world.ResolveComponent(h)))
            field.Spawn(ps->TakeDue(dt));
        else
            h = Handle{};
    // Dead systems were blanked in the loop and are dropped here in one pass, so the list keeps
    // its size while it is walked.
    joined.erase(std::remove(joined.begin(), joined.end(), Handle{}), joined.end());
    field.Advance(dt);
}
}  // namespace systems

Camera* Camera::MainOf(const CameraList& cameras) {
    Camera* first = nullptr;
    for (Camera* c : cameras.all()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->isMain) return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const {
    const auto& in = world().input();
    // A screen without height counts as square, which avoids a division by zero.
    return in.screenHeight() > 0 ? float(in.screenWidth()) / float(in.screenHeight()) : 1.0f;
}

float Camera::VerticalFieldOfView(float screenAspect) const {
    if (!(maxAspect > 0) || !(screenAspect > maxAspect)) return fieldOfView;
    // Keeps tanHalf times aspect, the half width of the view, at its value for maxAspect. With 60
    // degrees, maxAspect 1 and a screen aspect of 2, the tangent halves from 0.577 to 0.289, about
    // 32.2 degrees.
    const float tanHalf = std::tan(fieldOfView * 0.5f * mathf::kDeg2Rad) * maxAspect / screenAspect;
    return 2 * std::atan(tanHalf) * mathf::kRad2Deg;
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    const auto& in = world().input();
    const float w = float(std::max(1, in.screenWidth())), h = float(std::max(1, in.screenHeight()));
    const float ndcX = screen.x / w * 2 - 1, ndcY = screen.y / h * 2 - 1;
    const float tanHalf = std::tan(VerticalFieldOfView(aspect()) * 0.5f * mathf::kDeg2Rad);
    // A point of the view axis at depth 1; scaled to the near plane it is where drawing starts.
    const Vector3 local{ndcX * tanHalf * aspect(), ndcY * tanHalf, 1};
    const Rotation r = transform().rotation();
    // local has depth 1, so multiplying by nearClip puts the origin on the near plane; a negative
    // nearClip starts the ray at the camera itself.
    return {transform().position() + r * (local * std::max(nearClip, 0.0f)),
            (r * local).Normalized()};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const auto& in = world().input();
    const float w = float(std::max(1, in.screenWidth())), h = float(std::max(1, in.screenHeight()));
    const float ndcX = screen.x / w * 2 - 1, ndcY = screen.y / h * 2 - 1;
    const float tanHalf = std::tan(VerticalFieldOfView(aspect()) * 0.5f * mathf::kDeg2Rad);
    const Vector3 local{ndcX * tanHalf * aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z};
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const auto& in = world().input();
    const Vector3 local =
        Rotation::Inverse(transform().rotation()) * (worldPoint - transform().position());
    const float tanHalf = std::tan(VerticalFieldOfView(aspect()) * 0.5f * mathf::kDeg2Rad);
    // A point level with the camera has no projection, and dividing by its depth would blow up.
    // Points behind the camera do get x and y, mirrored, so check that z is positive before using
    // them.
    if (std::fabs(local.z) < 1e-6f) return {0, 0, local.z};
    const float ndcX = local.x / (local.z * tanHalf * aspect());
    const float ndcY = local.y / (local.z * tanHalf);
    return {(ndcX + 1) * 0.5f * float(in.screenWidth()),
            (ndcY + 1) * 0.5f * float(in.screenHeight()), local.z};
}

}  // namespace pr
