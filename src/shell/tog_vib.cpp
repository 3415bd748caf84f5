#include "shell/tog_vib.h"

#include "platform/core/storage.h"
#include "platform/world/type_registry.h"
#include "shell/haptics.h"

namespace pr::shell {

bool TogVib::VibrationOn() {
    return Prefs::GetInt(kPreference, 0) == 0;
}

void TogVib::OnStart() {
    if (!VibrationOn()) {
        Show(IphoneNotVib);
        Haptics::SetHapticsActive(false);
    } else {
        Show(IphoneVib);
        Haptics::SetHapticsActive(true);
    }
}

void TogVib::Vibration() {
    if (!VibrationOn()) {
        Show(IphoneVib);
        Prefs::SetInt(kPreference, 0);
        Haptics::SetHapticsActive(true);
        Haptics::Warning();
    } else {
        Show(IphoneNotVib);
        Haptics::SetHapticsActive(false);
        Prefs::SetInt(kPreference, 1);
    }
}

void TogVib::Show(const Ref<Image>& picture) {
    IphoneImg->sprite = picture->sprite;
}

void TogVib::Register(TypeRegistry& r) {
    r.Register<TogVib>("TogVib")
        .Field("IphoneVib", &TogVib::IphoneVib)
        .Field("IphoneNotVib", &TogVib::IphoneNotVib)
        .Field("IphoneImg", &TogVib::IphoneImg)
        .Method("Vibration", &TogVib::Vibration);
}

}  // namespace pr::shell
