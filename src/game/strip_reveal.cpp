#include "game/strip_reveal.h"

#include <algorithm>

#include "game/mesh_painter.h"
#include "platform/world/type_registry.h"

namespace pr::game {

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
    const float grown = std::clamp(float(ends_) / float(std::max(strokeEnds, 1)), 0.0f, 1.0f);
    p->PaintBetween(reachedFrom * (1 - grown), reachedTo + (1 - reachedTo) * grown);
}

void StripReveal::Register(TypeRegistry& r) {
    r.Register<StripReveal>("StripReveal")
        .Field("painter", &StripReveal::painter)
        .Field("strokeEnds", &StripReveal::strokeEnds)
        .Field("reachedFrom", &StripReveal::reachedFrom)
        .Field("reachedTo", &StripReveal::reachedTo)
        .Method("OnAnimationStripOnTop", &StripReveal::OnAnimationStripOnTop)
        .Method("OnAnimationStipOnBottom", &StripReveal::OnAnimationStipOnBottom);
}

}  // namespace pr::game
