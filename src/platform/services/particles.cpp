/*
 * Spawn turns a burst into particles with randomised values, and Advance ages and moves them until
 * their life runs out. Both work on one dense array whose order is not kept. The random state
 * carries over from burst to burst.
 */
#include "platform/services/particles.h"

#include <algorithm>
#include <cmath>

namespace pr {

ParticleField::ParticleField() {
    particles_.reserve(kCapacity);
    systems_.reserve(16);
}

float ParticleField::Random01() {
    // Xorshift: the state must never be zero, or it would stay zero.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return float(random_ & 0xffffff) / float(0xffffff);
}

void ParticleField::Spawn(const ParticleBurst& b) {
    for (int i = 0; i < b.count && particles_.size() < kCapacity; ++i) {
        // A burst: directions over the upper hemisphere, speeds and sizes spread a little.
        const float a = Random01() * 6.2831853f, z = Random01() * 0.9f + 0.1f,
                    r = std::sqrt(1 - z * z);
        const Vector3 dir{r * std::cos(a), z, r * std::sin(a)};
        const float speed = b.speed * (0.5f + Random01() * 0.7f);
        const float life = b.lifetime * (0.6f + Random01() * 0.5f);
        const float size = b.size * (0.6f + Random01() * 0.9f);
        particles_.push_back({b.origin, dir * speed, 0, life, size, b.gravity, b.from, b.to});
    }
}

void ParticleField::Advance(float dt) {
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The last particle fills the gap; i stays put so that it is advanced too.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y += p.gravity * dt;
        // The clamp makes a long step stop the particle rather than reverse it.
        p.velocity *= 1.0f - std::min(1.0f, 1.2f * dt);
        p.position += p.velocity * dt;
        ++i;
    }
}

}  // namespace pr
