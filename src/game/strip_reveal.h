#pragma once
// StripReveal: sits beside the brush's relay and hears the same stroke-end events. The bristles
// strip only where they pass; each stroke end also widens the stripped part of the pipe from
// what the strokes reach towards its whole height, a share each, so that the last stroke end
// leaves the whole pipe stripped and the bends the brush never reached go bare step by step.

#include "platform/core/ref.h"
#include "platform/world/component.h"

namespace pr {
class TypeRegistry;
}  // namespace pr

namespace pr::game {

class MeshPainter;

class StripReveal : public Component {
  public:
    Ref<MeshPainter> painter;
    int strokeEnds = 4;        // stroke ends after which the whole pipe is stripped
    float reachedFrom = 0.2f;  // share of the pipe's height where the strokes start
    float reachedTo = 0.7f;    // and where they end

    void OnAnimationStripOnTop();
    void OnAnimationStipOnBottom();

    int endsHeard() const { return ends_; }

    static void Register(TypeRegistry& registry);

  private:
    void OnStrokeEnd();
    int ends_ = 0;
};

}  // namespace pr::game
