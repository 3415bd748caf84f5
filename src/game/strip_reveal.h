#pragma once
// StripReveal: sits beside the brush's relay and hears the same stroke-end events. The stripped
// look follows the progress bar: each stroke end bares another share of the pipe, from the
// bottom up, a share of its surface each, so that the last stroke end leaves
// the whole pipe stripped. The bristles' own painter is told not to strip where it merely
// passes: a stroke that stops short of its end bares nothing, as it fills nothing of the bar.

#include <vector>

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
    int strokeEnds = 4;  // stroke ends after which the whole pipe is stripped
    // The share of the pipe's surface (as the camera sees it) bared after each stroke end but
    // the last, tuned so that each bares about a quarter of the rust in the picture (the
    // rust's spots, and the light, are not spread evenly); empty: an even share each.
    std::vector<float> shares;

    void OnAnimationStripOnTop();
    void OnAnimationStipOnBottom();

    int endsHeard() const { return ends_; }

    static void Register(TypeRegistry& registry);

  protected:
    void OnStart() override;

  private:
    void OnStrokeEnd();
    int ends_ = 0;
};

}  // namespace pr::game
