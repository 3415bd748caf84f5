#pragma once
// The particles of one world. Particle systems join when they are first created and leave when
// destroyed; at the end of each frame (headless too) the particle phase spawns what they emitted
// and advances every particle, and the window backend only draws what is here. The pool has a fixed
// capacity, reserved once, so the steady state allocates nothing; bursts beyond it are dropped.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math/colour.h"
#include "platform/core/math/vector.h"

namespace pr {

struct Particle {
    Vector3 position, velocity;
    float age, life, size, gravity;
    Colour from, to;
};

// Particles one system emits at once, from one point: directions spread over the upper
// hemisphere, speeds, lives and sizes spread a little around the given ones.
struct ParticleBurst {
    Vector3 origin;
    int count = 0;
    float speed = 0, lifetime = 0, size = 0, gravity = 0;
    Colour from, to;
};

class ParticleField {
  public:
    static constexpr size_t kCapacity = 4096;

    ParticleField();

    void Join(Handle system) { systems_.push_back(system); }
    // The systems that joined, in the order they did; the phase that reads them drops those
    // that are gone.
    std::vector<Handle>& systems() { return systems_; }
    bool idle() const { return systems_.empty() && particles_.empty(); }
    // As many of the burst's particles as there is room for.
    void Spawn(const ParticleBurst& burst);
    // Moves and ages every particle by `dt` seconds; dead ones are dropped.
    void Advance(float dt);

    const std::vector<Particle>& particles() const { return particles_; }

  private:
    float Random01();

    std::vector<Particle> particles_;
    std::vector<Handle> systems_;  // in the order they joined; destroyed ones are dropped
    uint32_t random_ = 0x9e3779b9u;
};

}  // namespace pr
