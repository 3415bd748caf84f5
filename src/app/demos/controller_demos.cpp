/*
 * Moves the demo scenes' actors from their per-frame updates. Wanderer picks one goal a frame, a
 * tapped ground point first, then a rest, then its figure of eight, and MoveTowards takes the step
 * for both kinds of goal. RunnerDemo steps the runner through its steering modes and carries tiles
 * from behind it to the front.
 */
#include "app/demos/controller_demos.h"

#include <cmath>

#include "platform/components/renderers.h"
#include "platform/core/log.h"
#include "platform/core/math/mathf.h"
#include "platform/services/physics/physics.h"
#include "platform/world/type_registry.h"
#include "platform/world/world.h"

namespace pr::app {

using controllers::RunnerMovement;

void Wanderer::OnStart() {
    centre_ = transform().position();
}

Vector3 Wanderer::PathPoint(float t) const {
    // One unit of `t` is a whole lap, so `phase_` can grow without being wrapped. With radius 4, t
    // = 0.25 gives the far side at x = 4, z = 0, and t = 0.125 gives x = 2.83, z = 2.4.
    const float a = t * 2 * mathf::kPi;
    return centre_ + Vector3{radius * std::sin(a), 0, radius * 0.6f * std::sin(2 * a)};
}

void Wanderer::MoveTowards(Vector3 goal) {
    Transform& t = transform();
    const Vector3 to = goal - t.position();
    const float step = speed * world().clock().deltaTime;
    // Landing exactly on the goal prevents overshoot and keeps a zero distance away from
    // Normalized and LookAt.
    if (to.Magnitude() <= step) {
        t.SetPosition(goal);
        // Only a tapped goal earns a rest; points on the figure of eight pass through here without
        // one.
        if (hasGoal_) rest_ = pause;
        hasGoal_ = false;
        return;
    }
    t.SetPosition(t.position() + to.Normalized() * step);
    t.LookAt(goal);
}

void Wanderer::OnUpdate() {
    const InputState& in = world().input();
    if (in.GetMouseButtonDown(0))
        if (const Camera* cam = Camera::main()) {
            RaycastHit hit;
            if (world().physics().Raycast(cam->ScreenPointToRay(in.mousePosition()), hit)) {
                // The height comes from the start position, so a hit on raised ground does not
                // lift or tilt the walker.
                goal_ = {hit.point.x, centre_.y, hit.point.z};
                hasGoal_ = true;
                rest_ = 0;
            }
        }
    if (hasGoal_) {
        MoveTowards(goal_);
        return;
    }
    if (rest_ > 0) {
        rest_ -= world().clock().deltaTime;
        return;
    }
    // Back on the figure of eight: head for the point a little ahead on it.
    phase_ += world().clock().deltaTime / seconds;
    // The lead is 0.02 of a lap, 0.24 s at 12 s a lap. `phase_` stands still during a tapped walk
    // and its rest, so the path resumes where it was left.
    MoveTowards(PathPoint(phase_ + 0.02f));
}

void RunnerDemo::OnStart() {
    ShowMode();
}

void RunnerDemo::NextMode() {
    RunnerMovement* r = runner.get();
    if (!r) return;
    r->swipeType = static_cast<RunnerMovement::SwipeType>((static_cast<int>(r->swipeType) + 1) % 4);
    ShowMode();
}

void RunnerDemo::ShowMode() {
    static const char* const kNames[] = {"DeltaLinear", "DeltaConstant", "FollowFingerLinear",
                                         "FollowFingerConstant"};
    const RunnerMovement* r = runner.get();
    if (!r) return;
    // The mask keeps the index inside the four names whatever number the field holds.
    const std::string name = kNames[static_cast<int>(r->swipeType) & 3];
    if (Text* t = label.get()) t->text = "Steering: " + name;
    world().log().Write(LogLevel::Info, "steering " + name);
}

void RunnerDemo::OnUpdate() {
    if (world().input().GetKeyDown(Key::N)) NextMode();
    const RunnerMovement* r = runner.get();
    if (!r || tiles.empty()) return;
    const float z = r->transform().position().z;
    for (const Ref<GameObject>& tile : tiles)
        if (GameObject* o = tile.get()) {
            Transform& t = o->transform();
            const Vector3 p = t.position();
            // With four tiles of length 10 and the runner at z = 20, a tile at z = 4 ends at 14,
            // under 15, and moves to 44. Shifting by the whole track length keeps the spacing.
            if (p.z + tileLength < z - 5)
                t.SetPosition({p.x, p.y, p.z + tileLength * static_cast<float>(tiles.size())});
        }
}

void RegisterControllerDemoTypes(TypeRegistry& r) {
    r.Register<Wanderer>("Wanderer")
        .Field("speed", &Wanderer::speed)
        .Field("radius", &Wanderer::radius)
        .Field("seconds", &Wanderer::seconds)
        .Field("pause", &Wanderer::pause);
    r.Register<RunnerDemo>("RunnerDemo")
        .Field("runner", &RunnerDemo::runner)
        .Field("label", &RunnerDemo::label)
        .Field("tiles", &RunnerDemo::tiles)
        .Field("tileLength", &RunnerDemo::tileLength)
        .Method("NextMode", &RunnerDemo::NextMode);
}

}  // namespace pr::app
