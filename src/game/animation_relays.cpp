#include "game/animation_relays.h"

#include "game/main_manager.h"
#include "platform/world/type_registry.h"

namespace pr::game {

void BrushAnimationControler::OnAnimationSwipInComplete() {
    mainManager->OnAnimationStripSwipInComplete();
}
void BrushAnimationControler::OnAnimationStripOnTop() {
    mainManager->OnAnimationStripOnTop();
}
void BrushAnimationControler::OnAnimationStipOnBottom() {
    mainManager->OnAnimationStripOnBottom();
}
void BrushAnimationControler::OnAnimationSwipOutComplete() {
    mainManager->OnAnimationStripSwipOutComplete();
}
void BrushAnimationControler::OnAnimationPaintNewSwipIn() {
    mainManager->OnAnimationPaintNewSwipIn();
}
void BrushAnimationControler::OnAnimationPaintNewPainting() {
    mainManager->OnAnimationPaintNewPainting();
}
void BrushAnimationControler::OnAnimationPainNewSwipOut() {
    mainManager->OnAnimationPaintNewSwipOut();
}

void knifeAnimationControler::OnAnimationKnifeSwipInComplete() {
    mainManager->OnAnimationKnifeSwipeInComplete();
}
void knifeAnimationControler::OnAnimationKnifeCutComplete() {
    mainManager->OnCompleteCuttingObject();
}
void knifeAnimationControler::OnAnimationKnifeSwipOutComplete() {
    mainManager->OnAnimationKnifeSwipeOutComplete();
}

void PipeAnimationControler::OnAnimationPaintStrippingComplete() {
    mainManager->OnAnimationPaintStrippingComplete();
}
void PipeAnimationControler::OnAnimationStrippingComplete() {
    mainManager->OnAnimationPipeStrippedComplete();
}

void RegisterAnimationRelays(TypeRegistry& r) {
    using B = BrushAnimationControler;
    r.Register<B>("BrushAnimationControler")
        .Field("mainManager", &B::mainManager)
        .Method("OnAnimationSwipInComplete", &B::OnAnimationSwipInComplete)
        .Method("OnAnimationStripOnTop", &B::OnAnimationStripOnTop)
        .Method("OnAnimationStipOnBottom", &B::OnAnimationStipOnBottom)
        .Method("OnAnimationSwipOutComplete", &B::OnAnimationSwipOutComplete)
        .Method("OnAnimationPaintNewSwipIn", &B::OnAnimationPaintNewSwipIn)
        .Method("OnAnimationPaintNewPainting", &B::OnAnimationPaintNewPainting)
        .Method("OnAnimationPainNewSwipOut", &B::OnAnimationPainNewSwipOut);
    using K = knifeAnimationControler;
    r.Register<K>("knifeAnimationControler")
        .Field("mainManager", &K::mainManager)
        .Method("OnAnimationKnifeSwipInComplete", &K::OnAnimationKnifeSwipInComplete)
        .Method("OnAnimationKnifeCutComplete", &K::OnAnimationKnifeCutComplete)
        .Method("OnAnimationKnifeSwipOutComplete", &K::OnAnimationKnifeSwipOutComplete);
    using P = PipeAnimationControler;
    r.Register<P>("PipeAnimationControler")
        .Field("mainManager", &P::mainManager)
        .Method("OnAnimationPaintStrippingComplete", &P::OnAnimationPaintStrippingComplete)
        .Method("OnAnimationStrippingComplete", &P::OnAnimationStrippingComplete);
}

}  // namespace pr::game
