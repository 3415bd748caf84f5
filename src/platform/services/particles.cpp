#include "platform/services/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/components/renderers.h"
#include "platform/world/world.h"

namespace pr {

ParticleField::ParticleField() {
    particles_.reserve(kCapacity);
    systems_.reserve(16);
}

void ParticleField::Join(const ParticleSystem& system) {
    systems_.push_back(system.handle());
}

float ParticleField::Random01() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return float(random_ & 0xffffff) / float(0xffffff);
}

void ParticleField::Spawn(ParticleSystem& ps, float dt) {
    int spawn = 0;
    if (ps.emitCount() != ps.spawnedBursts_) {
        spawn += ps.burstCount * int(ps.emitCount() - ps.spawnedBursts_);
        ps.spawnedBursts_ = ps.emitCount();
    }
    if (ps.loop && ps.rate > 0 && ps.isActiveAndEnabled()) {
        ps.carry_ += ps.rate * dt;
        spawn += int(ps.carry_);
        ps.carry_ -= std::floor(ps.carry_);
    }
    if (!ps.isActiveAndEnabled() && !ps.loop && spawn == 0) return;
    const Vector3 origin = ps.transform().position();
    for (int i = 0; i < spawn && particles_.size() < kCapacity; ++i) {
        // A burst: directions over the upper hemisphere, speeds and sizes spread a little.
        const float a = Random01() * 6.2831853f, z = Random01() * 0.9f + 0.1f,
                    r = std::sqrt(1 - z * z);
        const Vector3 dir{r * std::cos(a), z, r * std::sin(a)};
        const float speed = ps.speed * (0.5f + Random01() * 0.7f);
        const float life = ps.lifetime * (0.6f + Random01() * 0.5f);
        const float size = ps.size * (0.6f + Random01() * 0.9f);
        particles_.push_back(
            {origin, dir * speed, 0, life, size, ps.gravity, ps.startColor, ps.endColor});
    }
}

void ParticleField::Advance(World& world, float dt) {
    if (systems_.empty() && particles_.empty()) return;
    for (Handle& h : systems_)
        if (auto* ps = dynamic_cast<ParticleSystem*>(world.ResolveComponent(h)))
            Spawn(*ps, dt);
        else
            h = Handle{};
    systems_.erase(std::remove(systems_.begin(), systems_.end(), Handle{}), systems_.end());
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y += p.gravity * dt;
        p.velocity *= 1.0f - std::min(1.0f, 1.2f * dt);
        p.position += p.velocity * dt;
        ++i;
    }
}

}  // namespace pr
