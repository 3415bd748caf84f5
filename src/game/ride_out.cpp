/*
 * Carries this object along with a leader while the leader's animator is in the named state, as an
 * offset from two fixed starting points.
 */
#include "game/ride_out.h"

#include "platform/components/animator.h"
#include "platform/world/transform.h"
#include "platform/world/type_registry.h"

namespace pr::game {

void RideOut::OnLateUpdate() {
    const Animator* a = leader.get();
    if (!a || a->currentStateName() != stateName) {
        riding_ = false;
        return;
    }
    const Vector3 at = a->transform().position();
    // Taken once per ride, so the first offset is zero and nothing jumps. A leader going from x 1
    // to x 3 takes an object from 5 to 7.
    if (!riding_) {
        riding_ = true;
        leaderFrom_ = at;
        from_ = transform().position();
    }
    transform().SetPosition(from_ + (at - leaderFrom_));
}

void RideOut::Register(TypeRegistry& r) {
    r.Register<RideOut>("RideOut")
        .Field("leader", &RideOut::leader)
        .Field("stateName", &RideOut::stateName);
}

}  // namespace pr::game
