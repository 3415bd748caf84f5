#pragma once
// The particles of one world. Particle systems join when they are first created and leave when
// destroyed; the frame loop advances every particle at the end of each frame (headless too), and
// the window backend only draws what is here. The pool has a fixed capacity, reserved once, so
// the steady state allocates nothing; bursts beyond it are dropped.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math/colour.h"
#include "platform/core/math/vector.h"

namespace pr {

class World;
class ParticleSystem;

struct Particle {
    Vector3 position, velocity;
    float age, life, size, gravity;
    Colour from, to;
};

class ParticleField {
  public:
    static constexpr size_t kCapacity = 4096;

    ParticleField();

    void Join(const ParticleSystem& system);
    // Spawns what the systems emitted since the last frame, then moves and ages every particle
    // by `dt` seconds; dead ones are dropped.
    void Advance(World& world, float dt);

    const std::vector<Particle>& particles() const { return particles_; }

  private:
    float Random01();
    void Spawn(ParticleSystem& system, float dt);

    std::vector<Particle> particles_;
    std::vector<Handle> systems_;  // in the order they joined; destroyed ones are dropped
    uint32_t random_ = 0x9e3779b9u;
};

}  // namespace pr
