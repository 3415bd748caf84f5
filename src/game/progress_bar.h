#pragma once
// ProgressBar: the HUD slider that shows the progress of brush stripping, cutting and painting.
// The bar is shown and hidden by switching its own object on and off.

#include "platform/components/widgets.h"
#include "platform/core/ref.h"
#include "platform/world/component.h"

namespace pr {
class TypeRegistry;
}  // namespace pr

namespace pr::game {

class ProgressBar : public Component {
  public:
    // Runs its start-up before the level controller's, which hides the bar: once hidden the bar
    // would get no start-up until it is first shown, and would then hide itself mid-phase.
    static constexpr int kExecutionOrder = -10;

    void EnableProgressBar();
    void DisableProgressBar();
    void ResetProgressBar();
    void UpdateProgressBar(float _percent);

    float value() const;

    static void Register(TypeRegistry& registry);

  protected:
    // The slider is looked up on creation too, so that it is known however early the controller
    // writes a value, even to a bar whose start-up has not run.
    void OnCreate() override;
    void OnStart() override;

  private:
    Slider& slider();

    Ref<Slider> m_progressSlider;
};

}  // namespace pr::game
