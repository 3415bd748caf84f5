/*
 * Keeps six independent tween loops running, one for each target. OnStart starts them all, and
 * each method starts one tween and passes itself, wrapped by Again, as the completion action. A
 * loop whose target is unset returns before it starts a tween, so it ends there without affecting
 * the others.
 */
#include "app/demos/tween_showcase.h"

#include "platform/world/type_registry.h"
#include "tween/plindo.h"
#include "util/delay_extensions.h"

namespace pr::app {

using PlindoUtilities::Plindo;

void TweenShowcase::Register(TypeRegistry& registry) {
    registry.Register<TweenShowcase>("TweenShowcase")
        .Field("mover", &TweenShowcase::mover)
        .Field("spinner", &TweenShowcase::spinner)
        .Field("bouncer", &TweenShowcase::bouncer)
        .Field("shaker", &TweenShowcase::shaker)
        .Field("tinted", &TweenShowcase::tinted)
        .Field("fill", &TweenShowcase::fill);
}

void TweenShowcase::OnStart() {
    Slide(true);
    Spin();
    Pop();
    Shake();
    Tint(true);
    Fill();
}

// Each loop re-arms itself from its own completion action, so it ends with the scene: loading
// another scene destroys the tween host and no completion action runs. The actions hold a weak
// reference, not `this`, so that destroying the showcase alone leaves nothing dangling.
template <class F>
static std::function<void()> Again(TweenShowcase& me, F next) {
    // `next` is copied into the action, so a captured direction or colour choice travels with it
    // to the next round.
    return [self = Ref<TweenShowcase>(me), next] {
        if (TweenShowcase* s = self.get()) next(*s);
    };
}

void TweenShowcase::Slide(bool right) {
    if (!mover) return;
    // The current y and z are passed back as the goal, so only x changes, between 1.2 and -1.2.
    const Vector3 p = mover->localPosition();
    Plindo::LocalPosition(*mover, {right ? 1.2f : -1.2f, p.y, p.z}, 0.9f, 0.2f,
                          Again(*this, [right](TweenShowcase& s) { s.Slide(!right); }));
}

void TweenShowcase::Spin() {
    if (!spinner) return;
    // The turn is relative, so three rounds of 120 degrees make a full one.
    Plindo::LocalEulerAdd(*spinner, {0, 120, 0}, 0.6f, 0.3f,
                          Again(*this, [](TweenShowcase& s) { s.Spin(); }));
}

void TweenShowcase::Pop() {
    if (!bouncer) return;
    Plindo::BounceMultiply(*bouncer, 1.4f, 0.12f, 0.25f, 1.0f,
                           Again(*this, [](TweenShowcase& s) { s.Pop(); }));
}

void TweenShowcase::Shake() {
    if (!shaker) return;
    Plindo::Shaking(*shaker, {0, 0, 1}, 12.0f, 6, 0.6f, 1.0f,
                    Again(*this, [](TweenShowcase& s) { s.Shake(); }));
}

void TweenShowcase::Tint(bool warm) {
    if (!tinted) return;
    const Colour to = warm ? Colour{0.95f, 0.45f, 0.2f, 1} : Colour{0.2f, 0.45f, 0.95f, 1};
    // The completion action flips `warm`, so the two colours alternate.
    Plindo::ColorMaterial(*tinted, to, 1.0f, 0.3f,
                          Again(*this, [warm](TweenShowcase& s) { s.Tint(!warm); }));
}

void TweenShowcase::Fill() {
    if (!fill) return;
    // Two steps separate the rounds: the tween's completion, then a delayed call with 0.5. Both go
    // through Again, so the showcase is looked up afresh after each wait.
    Plindo::FillImageUI(*fill, 0.0f, 1.0f, 2.0f, 0.0f, Again(*this, [](TweenShowcase& s) {
        DelayExtensions::Invoke(s, Again(s, [](TweenShowcase& t) { t.Fill(); }), 0.5f);
    }));
}

}  // namespace pr::app
