/*
 * Writes one object's measurements into the level's components once, at creation. Plain numbers
 * are copied straight to the painter, the manager and two transforms. The knife and brush are
 * fitted by rewriting position keys in a private copy of their animator controllers, keeping the
 * end of each clip equal to the start of the next so that the tool does not jump between states. A
 * reference that is not set skips its part.
 */
#include "game/level_fit.h"

#include <memory>

#include "game/main_manager.h"
#include "game/mesh_painter.h"
#include "platform/components/animator.h"
#include "platform/core/log.h"
#include "platform/world/game_object.h"
#include "platform/world/type_registry.h"

namespace pr::game {

namespace {

// The position keys of the clip a state plays, in a copy of the controller that `a` takes, so
// that the scene's own controller (and every other animator sharing it) stays as written.
class ControllerCopy {
  public:
    // Dereferences the controller, so the animator must have one; OnCreate checks that before
    // either fit.
    explicit ControllerCopy(Animator& a)
        : animator_(a), copy_(std::make_shared<AnimatorController>(*a.controller)) {}
    // The edited copy is handed over when the fitting method returns, after all its edits are
    // made.
    ~ControllerCopy() { animator_.controller = copy_; }
    ControllerCopy(const ControllerCopy&) = delete;
    ControllerCopy& operator=(const ControllerCopy&) = delete;

    // Null when the state, its clip or the track is missing: that state is left as it is.
    AnimationClip* Clip(const char* state) {
        for (AnimatorState& s : copy_->states)
            if (s.name == state && s.clip) {
                // Copying the controller copies just the pointers to its clips, so the clip is
                // cloned before it is edited. Ask once per state: a second call replaces the
                // clone, and pointers into the first may dangle.
                s.clip = std::make_shared<AnimationClip>(*s.clip);
                return s.clip.get();
            }
        return nullptr;
    }
    std::vector<AnimationTrack::Key>* Positions(const char* state) {
        AnimationClip* clip = Clip(state);
        if (!clip) return nullptr;
        // An empty path is the animated object itself; tracks that move its children are passed
        // over.
        for (AnimationTrack& t : clip->tracks)
            if (t.path.empty() && t.property == AnimationTrack::Property::LocalPosition &&
                !t.keys.empty())
                return &t.keys;
        return nullptr;
    }

  private:
    Animator& animator_;
    std::shared_ptr<AnimatorController> copy_;
};

}  // namespace

void LevelFit::OnCreate() {
    if (Animator* a = knife.get(); a && a->controller) FitKnife(*a);
    if (Animator* a = brush.get(); a && a->controller) FitBrush(*a);
    // The painter and the manager get the same height, so the two must be changed together.
    if (MeshPainter* p = painter.get()) p->sweepTo = paintHeight;
    if (MainManager* m = mainManager.get()) {
        m->paintHeight = paintHeight;
        m->paintLean = paintLean;
        m->paintLateLean = paintLateLean;
    }
    if (GameObject* bike = pipeBike.get()) bike->transform().SetLocalPosition(bikeMount);
    if (GameObject* c = clamp.get()) c->transform().SetLocalScale({clampScale, 1, clampScale});
}

void LevelFit::FitKnife(Animator& a) const {
    // Eight numbers are two keys, the least that gives the cut a start and an end. On a bad path
    // the knife keeps its controller untouched.
    if (knifePath.size() < 8 || knifePath.size() % 4 != 0) {
        Log::Warning("LevelFit: " + objectName +
                     ": the knife's path needs two keys or more of four numbers each");
        return;
    }
    const size_t n = knifePath.size() / 4;
    auto point = [this](size_t i) {
        return Vector3{knifePath[4 * i + 1], knifePath[4 * i + 2], knifePath[4 * i + 3]};
    };
    ControllerCopy c(a);
    // Just the value of the last key changes, so the slide in keeps its timing and ends where the
    // cut begins.
    if (auto* in = c.Positions("SwipeIn")) in->back().value = point(0);
    if (AnimationClip* cut = c.Clip("Cut"))
        for (AnimationTrack& t : cut->tracks) {
            if (!t.path.empty() || t.property != AnimationTrack::Property::LocalPosition) continue;
            t.keys.clear();
            // Shares become seconds of the clip: a share of 0.5 in a cut of 2 s puts its key at 1
            // s, so the clip's length stays as it was.
            for (size_t i = 0; i < n; ++i)
                t.keys.push_back({knifePath[4 * i] * cut->length, point(i)});
        }
    if (auto* out = c.Positions("SwipeOut")) out->front().value = point(n - 1);
}

// Key times are kept and values replaced. A stroke of three keys becomes bottom, top, bottom; with
// five, the middle three all sit at the top. Both slides meet the stroke at the bottom, where it
// starts and ends.
void LevelFit::FitBrush(Animator& a) const {
    ControllerCopy c(a);
    if (auto* in = c.Positions("SwipeIn")) in->back().value = brushBottom;
    // A stroke goes from the muffler up to the header and back.
    if (auto* stroke = c.Positions("Stroke"))
        for (size_t i = 0; i < stroke->size(); ++i)
            (*stroke)[i].value = i == 0 || i + 1 == stroke->size() ? brushBottom : brushTop;
    if (auto* out = c.Positions("SwipeOut")) out->front().value = brushBottom;
}

void LevelFit::Register(TypeRegistry& r) {
    r.Register<LevelFit>("LevelFit", kExecutionOrder)
        .Field("objectName", &LevelFit::objectName)
        .Field("knifePath", &LevelFit::knifePath)
        .Field("brushBottom", &LevelFit::brushBottom)
        .Field("brushTop", &LevelFit::brushTop)
        .Field("paintHeight", &LevelFit::paintHeight)
        .Field("paintLean", &LevelFit::paintLean)
        .Field("paintLateLean", &LevelFit::paintLateLean)
        .Field("bikeMount", &LevelFit::bikeMount)
        .Field("clampScale", &LevelFit::clampScale)
        .Field("mainManager", &LevelFit::mainManager)
        .Field("knife", &LevelFit::knife)
        .Field("brush", &LevelFit::brush)
        .Field("painter", &LevelFit::painter)
        .Field("pipeBike", &LevelFit::pipeBike)
        .Field("clamp", &LevelFit::clamp);
}

}  // namespace pr::game
