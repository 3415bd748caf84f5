#pragma once
// TogVib: the HUD's vibration button. The stored preference "Vib" is its whole state (0 or
// absent: on; anything else: off), so the picture and the haptics switch follow it after every
// scene load.

#include <memory>

#include "platform/components/renderers.h"
#include "platform/components/widgets.h"
#include "platform/core/ref.h"
#include "platform/world/component.h"

namespace pr {
class TypeRegistry;
}  // namespace pr

namespace pr::shell {

class TogVib : public Component {
  public:
    static constexpr const char* kPreference = "Vib";

    // Scene files hold sprites on images, not in fields: these two images (usually on inactive
    // objects) carry the pictures for vibration on and off.
    Ref<Image> IphoneVib;
    Ref<Image> IphoneNotVib;
    // The button's image, which shows one of the two.
    Ref<Image> IphoneImg;

    // Bound to the button's click in the scene.
    void Vibration();

    static bool VibrationOn();

    static void Register(TypeRegistry& registry);

  protected:
    void OnStart() override;

  private:
    void Show(const Ref<Image>& picture);
};

}  // namespace pr::shell
