/*
 * Shows the brush's next direction by restyling two arrows every frame from the controller's
 * brushStripGoUp. It keeps no state, and does nothing unless the controller and both arrows are
 * set.
 */
#include "game/stroke_hint.h"

#include "game/main_manager.h"
#include "platform/components/widgets.h"
#include "platform/world/type_registry.h"

namespace pr::game {

void StrokeHint::OnUpdate() {
    const MainManager* level = mainManager.get();
    Image* up = arrowUp.get();
    Image* down = arrowDown.get();
    if (!level || !up || !down) return;
    const bool goUp = level->state().brushStripGoUp;
    Light(*up, goUp);
    Light(*down, !goUp);
}

void StrokeHint::Light(Image& arrow, bool lit) const {
    // Colour and scale are written in both cases, so an arrow that was lit shrinks back to 1 when
    // the direction turns.
    arrow.color = lit ? litColor : dimColor;
    const float s = lit ? litScale : 1.0f;
    arrow.transform().SetLocalScale({s, s, 1});
}

void StrokeHint::Register(TypeRegistry& r) {
    r.Register<StrokeHint>("StrokeHint")
        .Field("mainManager", &StrokeHint::mainManager)
        .Field("arrowUp", &StrokeHint::arrowUp)
        .Field("arrowDown", &StrokeHint::arrowDown)
        .Field("litColor", &StrokeHint::litColor)
        .Field("dimColor", &StrokeHint::dimColor)
        .Field("litScale", &StrokeHint::litScale);
}

}  // namespace pr::game
