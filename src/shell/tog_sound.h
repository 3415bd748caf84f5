#pragma once
// TogSound: the HUD's sound button, beside the vibration button and in its style. A click mutes
// or unmutes the game as the M key does, with the same kept choice ("Mute"); the button shows
// whether the game sounds, whichever of the two changed it last.

#include "platform/components/widgets.h"
#include "platform/core/ref.h"
#include "platform/world/component.h"

namespace pr {
class TypeRegistry;
}  // namespace pr

namespace pr::shell {

class TogSound : public Component {
  public:
    // Images (usually on inactive objects) that carry the pictures for sound on and off.
    Ref<Image> SoundOn;
    Ref<Image> SoundOff;
    // The button's image, which shows one of the two.
    Ref<Image> SoundImg;

    // Bound to the button's click in the scene.
    void ToggleSound();

    static void Register(TypeRegistry& registry);

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    void ShowState();
    bool shownMuted_ = false;
};

}  // namespace pr::shell
