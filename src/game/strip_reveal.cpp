/*
 * Turns each stroke end into a larger stripped share of the pipe. Both animation events lead to
 * OnStrokeEnd, which counts them and tells the painter how much to bare.
 */
#include "game/strip_reveal.h"

#include <algorithm>

#include "game/mesh_painter.h"
#include "platform/world/type_registry.h"

namespace pr::game {

void StripReveal::OnStart() {
    if (MeshPainter* p = painter.get()) p->paintOnPass = false;
}

void StripReveal::OnAnimationStripOnTop() {
    OnStrokeEnd();
}

void StripReveal::OnAnimationStipOnBottom() {
    OnStrokeEnd();
}

void StripReveal::OnStrokeEnd() {
    ++ends_;
    MeshPainter* p = painter.get();
    if (!p) return;
    // The max keeps a strokeEnds of 0 from dividing by zero.
    float share = std::clamp(float(ends_) / float(std::max(strokeEnds, 1)), 0.0f, 1.0f);
    // Entry 0 belongs to the first end. With strokeEnds 4 and shares {0.3, 0.6}, the ends give
    // 0.3, 0.6, 0.75, then everything.
    if (share < 1 && size_t(ends_) <= shares.size()) share = shares[size_t(ends_ - 1)];
    if (share >= 1)
        p->PaintAll();
    else
        p->PaintLowestShare(share);
}

void StripReveal::Register(TypeRegistry& r) {
    r.Register<StripReveal>("StripReveal")
        .Field("painter", &StripReveal::painter)
        .Field("strokeEnds", &StripReveal::strokeEnds)
        .Field("shares", &StripReveal::shares)
        .Method("OnAnimationStripOnTop", &StripReveal::OnAnimationStripOnTop)
        .Method("OnAnimationStipOnBottom", &StripReveal::OnAnimationStipOnBottom);
}

}  // namespace pr::game
