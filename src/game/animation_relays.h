#pragma once
// Relays: a clip can only call methods of components on the object that plays it, so each
// animated tool and pipe carries one of these to forward its events to the level's controller.
// The method names are the names the clips' events are bound to.

#include "platform/core/ref.h"
#include "platform/world/component.h"

namespace pr {
class TypeRegistry;
}  // namespace pr

namespace pr::game {

class MainManager;

class BrushAnimationControler : public Component {
  public:
    Ref<MainManager> mainManager;

    void OnAnimationSwipInComplete();
    void OnAnimationStripOnTop();
    void OnAnimationStipOnBottom();
    void OnAnimationSwipOutComplete();
    void OnAnimationPaintNewSwipIn();
    void OnAnimationPaintNewPainting();
    void OnAnimationPainNewSwipOut();
};

class knifeAnimationControler : public Component {
  public:
    Ref<MainManager> mainManager;

    void OnAnimationKnifeSwipInComplete();
    void OnAnimationKnifeCutComplete();
    void OnAnimationKnifeSwipOutComplete();
};

class PipeAnimationControler : public Component {
  public:
    Ref<MainManager> mainManager;

    void OnAnimationPaintStrippingComplete();
    void OnAnimationStrippingComplete();
};

void RegisterAnimationRelays(TypeRegistry& registry);

}  // namespace pr::game
